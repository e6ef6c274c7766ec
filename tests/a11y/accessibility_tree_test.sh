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
load_test_data "$1" || exit 1
export VANTREL_TEST_DATA=$test_data_file PYTHONPATH=$here/../support${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1

start_xvfb "$work" || { echo "FAIL: no X server" >&2; exit 1; }
# What an assistive technology does when it starts: the bus launcher starts the
# accessibility bus, and the flag tells applications to join it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
status=0
timeout 200 /usr/bin/python3 "$here/accessibility_tree_test.py" "$1" "$work/game.log" || status=$?
[ "$status" -eq 0 ] || cat "$work/game.log" >&2
exit "$status"
