#!/usr/bin/env bash
# Starts the game on a private session with accessibility on, as a screen
# reader would turn it on, and reads it with accessibility_tree_test.py.
#   accessibility_tree_test.sh PATH/TO/vantrel
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/private_session.sh"
enter_private_session "$@"
source "$here/../support/xvfb.sh"
source "$here/../support/test_data.sh"
load_test_data_for_python "$1" || exit 1

start_xvfb "$work" || { echo "FAIL: no X server" >&2; exit 1; }
turn_accessibility_on
status=0
timeout 200 /usr/bin/python3 "$here/accessibility_tree_test.py" "$1" "$work/game.log" || status=$?
[ "$status" -eq 0 ] || cat "$work/game.log" >&2
exit "$status"
