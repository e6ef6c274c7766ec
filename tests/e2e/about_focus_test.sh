#!/usr/bin/env bash
# The About window under a window manager (openbox) on a private X server: each
# time it is chosen, also after being minimised, it is the active window with OK
# focused, so Space, Enter or the keypad's Enter presses OK and the board under
# it stays untouched; it comes back where it was, or where the player moved it.
#   about_focus_test.sh PATH/TO/vantrel
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/xvfb.sh"
source "$here/../support/private_session.sh" # for wait_until
source "$here/../support/test_data.sh"

game=$1
work=$(mktemp -d)
# The game keeps its choices in this test's own folder, never the player's.
export XDG_CONFIG_HOME=$work/config
xvfb_pid=
wm_pid=
game_pid=
cleanup() {
    for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
load_test_data "$game" || fail "no test data"
main_title=$(exactly "$(test_data .mainWindow.title)")
about_title=$(exactly "$(test_data .aboutWindow.title)")

start_xvfb "$work" || fail "no X server"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 60 wm_running || fail "the window manager did not start"

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
main=$(timeout 60 xdotool search --sync --onlyvisible --name "$main_title" | head -n 1) ||
    fail "the main window did not appear"
# Active, and with the X input focus, so that keys reach it: the manager may
# name the active window before the focus has moved there.
has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
main_active() { has_focus "$main"; }
wait_until 30 main_active || fail "the main window is not active"

about=
about_active() {
    about=$(xdotool search --onlyvisible --name "$about_title" 2>/dev/null | head -n 1) &&
        [ -n "$about" ] && has_focus "$about"
}
about_hidden() { [ -z "$(xdotool search --onlyvisible --name "$about_title" 2>/dev/null)" ]; }
# The open menu is a second window of the game's own on the screen.
menu_open() { [ "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l)" -ge 2 ]; }
place_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y"
}
choose_about() {
    wait_until 30 main_active || fail "round $1: the main window did not get the focus back"
    xdotool key alt+o
    wait_until 30 menu_open || fail "round $1: Alt+O did not open the menu"
    xdotool key a
    wait_until 30 about_active || fail "round $1: the About window is not the active window"
}

# The nine cells, read from the screen. xdotool gives a framed window's place
# off by its frame; xwininfo gives where its pixels are.
board() {
    import -window root "$work/screen.png"
    local x y height cells="" cell
    x=$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left Y: *//p')
    height=$(xwininfo -id "$main" | sed -n 's/^ *Height: *//p')
    for cell in 0 1 2 3 4 5 6 7 8; do
        cells+=$(convert "$work/screen.png" -crop "1x1+$((x + 128 + 32 * (cell % 3) + 16))+$((y + height - 265 + 72 + 32 * (cell / 3) + 16))" \
            -depth 8 txt:- | sed -n '2s/^[^#]*\(#[0-9A-F]*\).*/\1/p')" "
    done
    echo "$cells"
}
# All nine cells painted, with the same empty face: neither the black of an
# unpainted screen nor the window's olive.
empty_board=
board_painted() {
    empty_board=$(board)
    local faces
    faces=$(tr ' ' '\n' <<<"$empty_board" | sed '/^$/d' | sort -u)
    [ "$(wc -w <<<"$empty_board")" -eq 9 ] && [ "$(wc -l <<<"$faces")" -eq 1 ] &&
        [ "$faces" != "#000000" ] && [ "$faces" != "#808000" ]
}
wait_until 30 board_painted || fail "the empty board is not on the screen: $empty_board"

keys=(space Return KP_Enter)
expected=
for round in $(seq 10); do
    choose_about "$round"
    place=$(place_of "$about")
    [ -z "$expected" ] || [ "$place" = "$expected" ] || fail "round $round: About came back at $place, not $expected"
    expected=$place
    case $round in
    4)
        # The player moves it: it comes back there.
        xdotool windowmove "$about" 150 120
        moved() { [ "$(place_of "$about")" != "$expected" ]; }
        wait_until 30 moved || fail "the About window could not be moved"
        expected=$(place_of "$about")
        ;;
    7)
        # Minimised, it comes back when chosen again.
        xdotool windowminimize --sync "$about"
        wait_until 30 about_hidden || fail "the About window did not minimise"
        xdotool windowactivate --sync "$main"
        choose_about "$round (after minimising)"
        [ "$(place_of "$about")" = "$expected" ] || fail "after minimising, About came back at $(place_of "$about")"
        ;;
    esac
    key=${keys[$((round % 3))]}
    xdotool key "$key"
    wait_until 30 about_hidden || fail "round $round: $key did not press OK"
done
[ "$(board)" = "$empty_board" ] || fail "a key meant for OK reached the board: $(board)"
echo "PASS: About active with OK focused ten times, at its place, after a move and a minimise"
