#!/usr/bin/env bash
# The game on X screens of several depths: where Qt can draw, the window shows
# its olive client area and nothing is said; where it cannot (fewer than 15 bits
# a pixel), the game says so in one line and ends with status 1.
#   screen_depth_test.sh PATH/TO/vantrel
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/fail.sh"
source "$here/../support/xvfb.sh"
source "$here/../support/private_session.sh" # for wait_until
source "$here/../support/test_data.sh"

game=$1
load_test_data "$game" || fail "no test data"
main_title=$(exactly "$(test_data .mainWindow.title)")
work=$(mktemp -d)
# The game keeps its choices in this test's own folder, never the player's.
export XDG_CONFIG_HOME=$work/config
xvfb_pid=
game_pid=
cleanup() {
    for pid in "$game_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# depth | what the game does
while IFS='|' read -r depth outcome; do
    mkdir "$work/$depth"
    start_xvfb "$work/$depth" "1024x768x$depth" || fail "no X server of depth $depth"
    XDG_RUNTIME_DIR=$work/runtime "$game" >"$work/$depth/out" 2>"$work/$depth/err" </dev/null &
    game_pid=$!
    if [ "$outcome" = refused ]; then
        status=0
        timeout 30 tail --pid="$game_pid" -f /dev/null || fail "depth $depth: the game goes on"
        wait "$game_pid" || status=$?
        game_pid=
        [ "$status" -eq 1 ] || fail "depth $depth: status $status, not 1"
        [ "$(cat "$work/$depth/err")" = "vantrel: cannot draw on this display ($depth bits a pixel; the game needs 15 or more)" ] ||
            fail "depth $depth: the game said $(wc -l <"$work/$depth/err") lines: $(head -c 300 "$work/$depth/err")"
    else
        window=$(timeout 60 xdotool search --sync --onlyvisible --name "$main_title" | head -n 1) ||
            fail "depth $depth: the main window did not appear"
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # Olive, as near as the depth keeps it, at the client area's left.
        olive() {
            import -window root "$work/$depth/screen.png"
            convert "$work/$depth/screen.png" -crop "1x1+$((X + 4))+$((Y + HEIGHT - 265 + 100))" -depth 8 txt:- |
                sed -n "2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p" |
                awk '{ exit !($1 >= 120 && $1 <= 136 && $2 >= 120 && $2 <= 136 && $3 <= 8) }'
        }
        wait_until 30 olive || fail "depth $depth: the client area is not olive"
        [ ! -s "$work/$depth/err" ] || fail "depth $depth: the game said $(head -c 300 "$work/$depth/err")"
        kill "$game_pid"
        wait "$game_pid" || true
        game_pid=
    fi
    kill "$xvfb_pid"
    wait "$xvfb_pid" || true
    xvfb_pid=
    echo "depth $depth: $outcome"
done <<'DEPTHS'
8|refused
16|drawn
24|drawn
DEPTHS
echo "PASS: drawn at 16 and 24 bits a pixel, refused in one line at 8"
