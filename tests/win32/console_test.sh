#!/usr/bin/env bash
# The program started from a console, under Wine in a prefix of its own given
# a terminal (script(1)): what it answers goes to the console, and a refusal
# ends it with status 2 without a message box to wait for.
#   console_test.sh GAME
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/wine_prefix.sh"

game=$1
enter_wine_work console
make_wine_prefix null 96

program=$(windows_path "$game")
failures=0
# arguments | exit status | a line the console shows
while IFS='|' read -r arguments expected_status expected_line; do
    status=0
    timeout 60 script -qec "wine '$program' $arguments" /dev/null </dev/null >"$work/console.log" 2>&1 || status=$?
    # Wine's console draws a space as a move of the cursor; its other control
    # sequences and the carriage returns are not the program's text.
    shown=$(perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[a-zA-Z]//g; s/\r//g' "$work/console.log")
    if [ "$status" != "$expected_status" ]; then
        echo "FAIL: $arguments ends with status $status, not $expected_status: $shown" >&2
        failures=$((failures + 1))
    elif ! grep -qxF "$expected_line" <<<"$shown"; then
        echo "FAIL: $arguments: the console shows \"$shown\", not the line \"$expected_line\"" >&2
        failures=$((failures + 1))
    else
        echo "PASS: $arguments: status $status, \"$expected_line\""
    fi
done <<'CASES'
--bogus|2|vantrel: unknown argument: '--bogus' (try 'vantrel --help')
--computer=hard|2|vantrel: not a value the option takes: '--computer=hard' (try 'vantrel --help')
--version|0|Vantrel 1.02
--help|0|Usage: vantrel [OPTION]...
CASES
[ "$failures" -eq 0 ] || fail "$failures of the console's cases failed"
