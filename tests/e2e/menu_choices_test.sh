#!/usr/bin/env bash
# Chooses every item of the Game menu in the real game, by real pointer and key
# events on a private X server, reads the game back over AT-SPI and from the
# screen, restarts it to find the choices kept, and gives it stores it cannot
# read or write (a read-only file system and a full disk are mounted in the
# session's own mount namespace): menu_choices_test.py says what is checked.
#   menu_choices_test.sh PATH/TO/vantrel
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/private_session.sh"
enter_private_session "$@"
source "$here/../support/xvfb.sh"
source "$here/../support/test_data.sh"
load_test_data_for_python "$1" || exit 1

start_xvfb "$work" || { echo "FAIL: no X server" >&2; exit 1; }
turn_accessibility_on
mkdir "$work/games"
status=0
timeout 400 /usr/bin/python3 "$here/menu_choices_test.py" "$1" "$work/games" || status=$?
if [ "$status" -ne 0 ]; then
    for log in "$work"/games/*.err; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
fi
# The stores mounted by the checks go with the session's mount namespace.
exit "$status"
