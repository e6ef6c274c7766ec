# Sourced by the shell tests: how a check fails, with its reason.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
