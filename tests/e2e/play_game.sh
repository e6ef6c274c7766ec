#!/usr/bin/env bash
# Starts the real game on its own X server, plays a game with real input events
# and checks what the screen shows. With a second argument, also saves a picture
# of the window after the win there.
#   play_game.sh PATH/TO/vantrel [SCREENSHOT.png]
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/test_data.sh"

game=$1
load_test_data "$game" || fail "no test data"
screenshot=${2:-}
work=$(mktemp -d)
# The game keeps its choices in this test's own folder, never the player's.
export XDG_CONFIG_HOME=$work/config
xvfb_pid=
game_pid=

cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || fail "no X server"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$(exactly "$(test_data .mainWindow.title)")" | head -n 1) ||
    fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 353 ] || fail "the window is $WIDTH pixels wide, not 353"
# The client area is the bottom 265 pixels, below the menu bar.
client_x=$X
client_y=$((Y + HEIGHT - 265))

shoot() {
    import -window root "$work/screen.png"
}

# The colour at a point of the client area, as "r,g,b".
pixel() {
    convert "$work/screen.png" -crop "1x1+$((client_x + $1))+$((client_y + $2))" -depth 8 txt:- |
        sed -n "2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p"
}

# The checks of one picture return 1 and say in $wrong what differed.
expect_pixel() {
    local actual
    actual=$(pixel "$1" "$2")
    [ "$actual" = "$3" ] || { wrong="$4: the screen shows $actual at ($1, $2), not $3"; return 1; }
}

# The program paints its controls one after another: pictures are taken until
# one passes every check of the function given, for at most 30 s, and the
# checks are never split over two pictures.  wait_for_screen CHECKS WHAT
wait_for_screen() {
    local deadline=$((SECONDS + 30))
    while :; do
        shoot
        wrong=
        "$1" && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$2 never came whole: $wrong"
        sleep 0.2
    done
}

# Cell i's top-left corner, in the client area.
cell_x() { echo $((128 + 32 * ($1 % 3))); }
cell_y() { echo $((72 + 32 * ($1 / 3))); }
cell_face() { pixel $(($(cell_x "$1") + 6)) $(($(cell_y "$1") + 6)); }

click_cell() {
    xdotool mousemove $((client_x + $(cell_x "$1") + 16)) $((client_y + $(cell_y "$1") + 16)) click 1
    sleep 0.15
}

red_result_pixels() {
    convert "$work/screen.png" -crop "345x65+$((client_x + 8))+$((client_y + 192))" -fx 'r>0.8 && g<0.2 && b<0.2' \
        -format '%[fx:int(mean*w*h)]' info:
}

new_board() {
    expect_pixel 4 100 "128,128,0" "the olive background" || return 1
    face=$(cell_face 0)
    local cell
    for cell in 1 2 3 4 5 6 7 8; do
        [ "$(cell_face "$cell")" = "$face" ] || { wrong="cell $cell differs from cell 0 ($face)"; return 1; }
    done
    [ "$face" != "12,240,15" ] || { wrong="cell 0 is green"; return 1; }
    expect_pixel 60 124 "128,128,0" "the left smiley's place" || return 1
    expect_pixel 284 124 "128,128,0" "the right smiley's place" || return 1
    local red
    red=$(red_result_pixels)
    [ "$red" -eq 0 ] || { wrong="$red red pixels of a result under the board"; return 1; }
}

top_row_won() {
    local cell
    for cell in 0 1 2; do
        expect_pixel $(($(cell_x "$cell") + 6)) $(($(cell_y "$cell") + 6)) "12,240,15" "winning cell $cell" || return 1
    done
    expect_pixel $(($(cell_x 3) + 6)) $(($(cell_y 3) + 6)) "$face" "cell 3, off the winning line" || return 1
    expect_pixel 60 124 "255,255,0" "the left smiley" || return 1
    expect_pixel 284 124 "255,255,0" "the right smiley" || return 1
    local red
    red=$(red_result_pixels)
    [ "$red" -gt 300 ] || { wrong="no red result text under the board ($red red pixels)"; return 1; }
}

# The Game menu drops down over the top left of the client area.
game_menu_open() {
    local shown
    shown=$(pixel 30 12)
    [ "$shown" != "128,128,0" ] || { wrong="olive where the menu drops down"; return 1; }
}

wait_for_screen new_board "the new board"
for cell in 0 3 1 4 2; do
    click_cell "$cell"
done
wait_for_screen top_row_won "X's win on the top row"
if [ -n "$screenshot" ]; then
    convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$screenshot"
fi

# Ctrl+N clears the locked board.
xdotool windowfocus --sync "$window"
xdotool key ctrl+n
wait_for_screen new_board "the board after Ctrl+N"

# "Exit" from the Game menu ends the program at once, with success.
xdotool key alt+g
wait_for_screen game_menu_open "the Game menu"
xdotool key e
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs after Exit"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
echo "PASS: a game played on the real executable"
