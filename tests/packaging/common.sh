# shellcheck shell=bash
# Shared by the packaging tests: failing with a reason, the tools they need,
# and a scratch folder removed on exit.

source "$(dirname "${BASH_SOURCE[0]}")/../support/fail.sh"

require_tools() {
    local tool
    local missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] ||
        fail "${missing[*]} not found; install the packages of scripts/packages/test-packaging.txt (./scripts/test does)"
}

# Processes a test started, ended with it: end_on_exit PID, and ended PID once
# the test has stopped one itself.
started=()
end_on_exit() { started+=("$1"); }
ended() {
    local pid kept=()
    for pid in "${started[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    started=("${kept[@]}")
}
end_started() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-packaging.XXXXXX")
trap end_started EXIT
