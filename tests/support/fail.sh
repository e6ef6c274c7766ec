# shellcheck shell=bash
# Sourced by the shell tests: how a check fails, with its reason. A test that
# has more to show on a failure (a log, what was heard) defines on_failure.

fail() {
    echo "FAIL: $*" >&2
    if declare -F on_failure >/dev/null; then
        on_failure >&2 || true
    fi
    exit 1
}
