# Shared by the packaging tests: failing with a reason, the tools they need,
# and a scratch folder removed on exit.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

require_tools() {
    local tool
    local missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] ||
        fail "${missing[*]} not found; install the packages of scripts/packages/test-packaging.txt (./scripts/test does)"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
