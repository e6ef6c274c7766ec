#!/usr/bin/env bash
# Runs the real executable with no display at all: its own options answer
# before any window is made, anything else it does not know is refused, and
# Qt's options still reach Qt.
#   command_test.sh PATH/TO/vantrel
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"

game=$1
work=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
# No X server, no Wayland compositor, no platform chosen.
run_bare() {
    env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" "$game" "$@"
}

# arguments | exit status | first line of standard output | standard error
while IFS='|' read -r arguments status first_line error; do
    read -ra args <<<"$arguments"
    actual_status=0
    run_bare "${args[@]}" >"$work/out" 2>"$work/err" </dev/null || actual_status=$?
    [ "$actual_status" = "$status" ] || fail "vantrel $arguments: exit status $actual_status, not $status; $(cat "$work/err")"
    [ "$(head -n 1 "$work/out")" = "$first_line" ] || fail "vantrel $arguments printed: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$error" ] || fail "vantrel $arguments said on standard error: $(cat "$work/err")"
done <<'CASES'
--version|0|Vantrel 1.02|
--help|0|Usage: vantrel [OPTION]...|
-h|0|Usage: vantrel [OPTION]...|
-style Fusion --version|0|Vantrel 1.02|
--bogus|2||vantrel: unknown argument: '--bogus' (try 'vantrel --help')
extra.txt|2||vantrel: unknown argument: 'extra.txt' (try 'vantrel --help')
-platform|2||vantrel: option needs a value: '-platform' (try 'vantrel --help')
--computer=hard|2||vantrel: not a value the option takes: '--computer=hard' (try 'vantrel --help')
--computer-plays=Z --computer|2||vantrel: not a value the option takes: '--computer-plays=Z' (try 'vantrel --help')
--score=on|2||vantrel: unknown argument: '--score=on' (try 'vantrel --help')
--computer=perfect --computer-delay-ms=soon|2||vantrel: not a value the option takes: '--computer-delay-ms=soon' (try 'vantrel --help')
--computer=perfect --score --alternate --version|0|Vantrel 1.02|
CASES
[ "$(run_bare --help | wc -l)" -le 12 ] || fail "the usage is longer than a short usage"

# Qt takes -platform: a platform that does not exist stops Qt itself, naming it.
status=0
run_bare -platform nosuchplatform >"$work/out" 2>"$work/err" </dev/null || status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 2 ]; then fail "-platform nosuchplatform ended with status $status"; fi
grep -q '"nosuchplatform"' "$work/err" || fail "Qt did not get -platform: $(cat "$work/err")"

# Qt takes -style and the game starts: Qt warns about the unknown style and goes on.
# In the background the function would run in a subshell of its own: exec makes
# the game the very process whose id the cleanup ends.
(exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" "$game" \
    -platform offscreen -style nosuchstyle -reverse -qwindowgeometry 400x300+0+0 >"$work/log" 2>&1 </dev/null) &
game_pid=$!
for _ in $(seq 100); do
    grep -q "nosuchstyle" "$work/log" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q "nosuchstyle" "$work/log" || fail "Qt did not get -style: $(cat "$work/log")"
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped with Qt's options: $(cat "$work/log")"
echo "PASS: the command line"
