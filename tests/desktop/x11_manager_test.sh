#!/usr/bin/env bash
# Both windows of the game under one X11 window manager, on an X server and a
# session bus of its own: the hints each window sets, where the manager puts
# them, and where About comes back (x11_windows.py has the checks).
#   x11_manager_test.sh MANAGER PATH/TO/vantrel
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/private_session.sh"
enter_private_session "$@"
source "$here/../support/xvfb.sh"
source "$here/../support/fail.sh"
source "$here/../support/test_data.sh"

manager=$1
game=$2
load_test_data_for_python "$game" || exit 1
on_failure() {
    echo "--- $manager"
    tail -n 5 "$work/manager.log"
    echo "--- the X server"
    tail -n 5 "$work/xvfb.log"
    echo "--- the game"
    tail -n 5 "$work/game.log"
}

# Each manager as a new user of its desktop meets it, without a compositor.
case $manager in
metacity) command=(metacity --sm-disable) ;;
mutter) command=(mutter --x11 --replace --sm-disable) ;;
kwin_x11) command=(kwin_x11 --replace) ;;
xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
marco) command=(marco --sm-disable --no-composite) ;;
openbox) command=(openbox --sm-disable) ;;
icewm) command=(icewm) ;;
fluxbox) command=(fluxbox) ;;
*) fail "no such window manager in this test: $manager" ;;
esac
command -v "${command[0]}" >/dev/null || fail "$manager is not installed"

start_xvfb "$work" 1024x768x24 || fail "no X server"
"${command[@]}" >"$work/manager.log" 2>&1 &
# Running: the manager names its check window; the work area, which its panels
# shrink (where it publishes one), stays the same for a second.
area=unknown
manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
    local now
    now=$(xprop -root _NET_WORKAREA 2>/dev/null)
    if [ "$now" = "$area" ]; then
        sleep 1
        [ "$(xprop -root _NET_WORKAREA 2>/dev/null)" = "$area" ] && return 0
    fi
    area=$now
    return 1
}
wait_until 60 manager_ready || fail "$manager did not start"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
timeout 120 /usr/bin/python3 "$here/x11_windows.py" "$game_pid" || fail "under $manager"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended under $manager"
echo "PASS: under $manager"
