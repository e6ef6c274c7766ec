#!/usr/bin/env bash
# The game on Wayland: weston's X11 back end runs inside a private Xvfb, so that
# xdotool gives weston real pointer and key input; the game is a native Wayland
# client. A game, a maximise request from the compositor, the About window
# (active, OK pressed by Space) chosen again after OK and after its own close
# box, and Exit with status 0.
#   weston_game_test.sh PATH/TO/vantrel [SCREENSHOT.png]
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/private_session.sh"
enter_private_session "$@"
source "$here/../support/xvfb.sh"
source "$here/../support/fail.sh"
source "$here/seen.sh"

game=$1
screenshot=${2:-}
game_log=$work/game.log
on_failure() {
    [ -f "$game_log" ] && grep -v '^\[' "$game_log" | tail -n 5
    echo "pointer: $(pointer_seen), keyboard: $(keyboard_seen)"
}

start_xvfb "$work" 1024x768x24 || fail "no X server"
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
# No fading or zooming windows: each picture is a settled state.
animation=none
close-animation=none
startup-animation=none
focus-animation=none
panel-position=none
background-color=0xff204060
INI
weston --config="$work/weston.ini" --backend=x11-backend.so --socket=wayland-test --width=800 --height=600 \
    >"$work/weston.log" 2>&1 &
wait_until 60 [ -S "$XDG_RUNTIME_DIR/wayland-test" ] || fail "weston did not start: $(tail -n 3 "$work/weston.log")"
weston_window() { for w in $(xdotool search --name ".*" 2>/dev/null); do [[ "$(xdotool getwindowname "$w")" == "Weston Compositor"* ]] && output=$w && return 0; done; return 1; }
wait_until 60 weston_window || fail "no weston window"
eval "$(xdotool getwindowgeometry --shell "$output")"
out_x=$X out_y=$Y width=800 height=600
xdotool windowfocus --sync "$output"

shoot() { import -window root -crop "800x600+$out_x+$out_y" +repage "$work/screen.png"; }
pixel() {
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n "2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p"
}
# The box of the pixels of one colour on weston's output, as "x y w h".
box_of() {
    convert "$work/screen.png" -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" -format '%@' info: 2>/dev/null |
        sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\3 \4 \1 \2/'
}
olive_box() { shoot; box_of 128,128,0; }
# The main window's client area is the olive box, 353 x 265 as designed.
client_shown() {
    local box
    box=$(olive_box)
    [[ "$box" =~ ^[0-9]+\ [0-9]+\ 353\ 265$ ]] && client=$box
}

# The game's log of its connection tells where weston puts the pointer and the keyboard.
WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$game" >"$game_log" 2>&1 &
game_pid=$!
wait_until 60 client_shown || fail "the main window did not appear at its size: $(olive_box)"
read -r cx cy _ _ <<<"$client"
main=$(toplevel_surface 353)
[ -n "$main" ] || fail "no main window in the game's log"

# weston's pointer follows the X pointer's movements: a sweep into the
# top-left corner pins both there, and from then on they move together.
# Each click is given once the game is told the pointer is there: in the main
# window, whose client area lies below its title bar and menu bar, or at the
# point of About's surface given.  click_at X Y [ABOUT-X ABOUT-Y]
line_up_pointer
click_at() {
    if [ $# -eq 2 ]; then
        point_at "$1" "$2" "$main" "$(($1 - cx))" "$(($2 - cy + 39))"
    else
        point_at "$1" "$2" "$(toplevel_surface 265)" "$3" "$4"
    fi
    xdotool click 1
}
cell_centre() { echo "$((cx + 128 + 32 * ($1 % 3) + 16)) $((cy + 72 + 32 * ($1 / 3) + 16))"; }
cell_colour() {
    local x y
    read -r x y <<<"$(cell_centre "$1")"
    pixel "$((x - 10))" "$((y - 10))"
}
green_top_row() { shoot; [ "$(cell_colour 0),$(cell_colour 1),$(cell_colour 2)" = "12,240,15,12,240,15,12,240,15" ]; }

for cell in 0 3 1 4 2; do
    read -r x y <<<"$(cell_centre "$cell")"
    click_at "$x" "$y"
done
wait_until 30 green_top_row || fail "the won top row is not green"

# A maximise request from the compositor (its key binding) neither ends the
# game nor changes its size; the new game that follows shows it still answers.
keyboard_on "$main"
xdotool key super+shift+m
xdotool key ctrl+n
board_cleared() { shoot; [ "$(cell_colour 0)" != "12,240,15" ] && client_shown; }
wait_until 30 board_cleared || fail "after a maximise request the game did not go on at its size"
kill -0 "$game_pid" 2>/dev/null || fail "the maximise request ended the game"
# weston may put the window back elsewhere.
read -r cx cy _ _ <<<"$client"

# About, with its teal OK button; active, with OK focused: Space presses OK.
teal_shown() { shoot; [ -n "$(box_of 0,192,192)" ] && [ "$(box_of 0,192,192 | cut -d' ' -f3)" -ge 30 ]; }
teal_gone() { shoot; ! teal_shown; }
# Shown and active: the highlight is on the small title bar above its OK button.
about_active() {
    teal_shown || return 1
    local ox ow hx hw hh
    read -r ox _ ow _ <<<"$(box_of 0,192,192)"
    read -r hx _ hw hh <<<"$(box_of 48,140,198)"
    [ "${hh:-0}" -eq 16 ] && [ "$hx" -le "$ox" ] && [ "$((hx + hw))" -ge "$((ox + ow))" ]
}
# Active, the main window's title bar takes the highlight colour, as wide as the window.
main_active() { shoot; [ "$(box_of 48,140,198 | cut -d' ' -f3)" = 353 ]; }
# Opens a menu with Alt and its key held down until the menu shows, as a
# person presses them: the popup's grab must come from a key still pressed.
# The menu, open, covers the client area below its title.
#   open_menu KEY X-IN-CLIENT-AREA
open_menu() {
    read -r cx cy _ _ <<<"$(olive_box)"
    menu_x=$((cx + $2))
    menu_open() { shoot; [ "$(pixel "$menu_x" "$((cy + 10))")" != "128,128,0" ]; }
    keyboard_on "$main"
    xdotool keydown alt keydown "$1"
    wait_until 30 menu_open || fail "the menu of Alt+$1 did not open"
    xdotool keyup "$1" keyup alt
}
activate_main() {
    read -r cx cy _ _ <<<"$(olive_box)"
    click_at "$((cx + 20))" "$((cy + 100))"
    wait_until 30 main_active || fail "the main window did not become active"
}
choose_about() {
    activate_main
    open_menu o 60
    xdotool key a
    wait_until 30 about_active || fail "About did not appear active $1"
    keyboard_on "$(toplevel_surface 265)"
}
choose_about "the first time"
[ -n "$screenshot" ] && cp "$work/screen.png" "$screenshot"
xdotool key space
wait_until 30 teal_gone || fail "Space did not press About's OK"
choose_about "after OK"

# Its own title bar's close box hides it; About brings it back.
read -r ox oy ow _ <<<"$(box_of 0,192,192)"
# The close box sits at the right end of the title bar, above the client area's
# top right corner: OK's right edge is 3 pixels from it, its top 232 below it.
# Its surface begins 16 pixels above the client area, which begins 10 pixels
# left of its width, 265, from OK's right edge and 233 above OK's top.
click_at "$((ox + ow + 3 - 8))" "$((oy - 232 - 8))" "$((265 - 10 + 3 - 8))" "$((233 + 16 - 232 - 8))"
wait_until 30 teal_gone || fail "the About window's close box did not hide it"
choose_about "after its close box"
xdotool key space
wait_until 30 teal_gone || fail "Space did not press About's OK"

activate_main
open_menu g 10
xdotool key e
timeout 30 tail --pid="$game_pid" -f /dev/null || fail "the game still runs after Exit"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "PASS: a game on weston, a maximise request, About after OK and after its close box, Exit"
