#!/usr/bin/env bash
# The game as a native Wayland client of one compositor, nested in a private
# Xvfb so that xdotool gives it real pointer and key input and the screen can
# be read: one title bar per window (the compositor's where it draws frames,
# else the game's own, whose title and glyphs must stand out from it, active
# and inactive), the size each window declares, a game by pointer and keys,
# a maximise or full-screen request survived, and an idle game that stays idle.
#   compositor_test.sh COMPOSITOR PATH/TO/vantrel
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/private_session.sh"
enter_private_session "$@"
source "$here/../support/xvfb.sh"
source "$here/../support/fail.sh"
source "$here/seen.sh"

compositor=$1
game=$2
on_failure() {
    echo "--- the X server"
    tail -n 5 "$work/xvfb.log"
    echo "--- $compositor"
    tail -n 5 "$work/compositor.log" | cut -c1-300
    echo "--- the game"
    grep -v '^\[' "$work/game.log" | tail -n 5
    echo "pointer: $(pointer_seen), keyboard: $(keyboard_seen)"
}
chmod 755 "$work"
game_log=$work/game.log
screen() { /usr/bin/python3 "$here/screen.py" "$work/screen.png" "$@"; }
# cage's output takes wlroots' own size.
width=800 height=600
[ "$compositor" = cage ] && width=1024 height=768

start_xvfb "$work" 1280x1024x24 || fail "no X server"
unset WAYLAND_DISPLAY
socket=wayland-test
# Which compositors draw the windows' frames themselves (xdg-decoration, server side).
case $compositor in
sway | kwin_wayland) decorates=yes ;;
*) decorates=no ;;
esac
# The wlroots compositors refuse to run as root: they run as nobody, in a
# runtime folder of nobody's; the game, as root, may still use its socket.
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
game_command=(env WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$game")
case $compositor in
weston)
    weston --backend=x11-backend.so --socket="$socket" --width="$width" --height="$height" --idle-time=0 \
        >"$work/compositor.log" 2>&1 &
    ;;
sway)
    chown nobody "$XDG_RUNTIME_DIR"
    printf 'output * resolution %dx%d\n' "$width" "$height" >"$work/sway.config"
    chmod 644 "$work/sway.config"
    WLR_BACKENDS=x11 WLR_RENDERER=pixman "${as_nobody[@]}" sway --config "$work/sway.config" >"$work/compositor.log" 2>&1 &
    ;;
kwin_wayland)
    # A copy: the installed binary's file capability keeps root from running it.
    cp /usr/bin/kwin_wayland "$work/kwin_wayland"
    # Its scripts' print() reaches its log.
    QT_LOGGING_RULES='kwin_scripting=true' "$work/kwin_wayland" --x11-display "$DISPLAY" --width "$width" --height "$height" --socket "$socket" \
        >"$work/compositor.log" 2>&1 &
    ;;
mutter)
    mutter --nested --wayland --no-x11 --wayland-display "$socket" >"$work/compositor.log" 2>&1 &
    ;;
cage)
    # A kiosk: it runs the game itself, as nobody, and maximises it. nobody
    # may not reach the build's folder (a clone in a private folder): it runs
    # a copy in this test's own.
    chown nobody "$XDG_RUNTIME_DIR"
    mkdir -m 755 "$work/bin"
    cp "$game" "$work/bin/vantrel"
    game_command[-1]=$work/bin/vantrel
    touch "$work/game.log"
    chmod 666 "$work/game.log"
    # shellcheck disable=SC2016 # the inner shell expands them
    WLR_BACKENDS=x11 WLR_RENDERER=pixman "${as_nobody[@]}" cage -- \
        sh -c 'exec "$@" >"$0" 2>&1' "$work/game.log" "${game_command[@]}" >"$work/compositor.log" 2>&1 &
    ;;
*) fail "no such compositor in this test: $compositor" ;;
esac
command -v "${compositor%_wayland}" >/dev/null || command -v "$compositor" >/dev/null || fail "$compositor is not installed"

# The compositor's output is a window of the X server's; its pictures are read from there.
output=
output_window() {
    local w WIDTH HEIGHT X Y
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] && output=$w && out_x=$X && out_y=$Y && return 0
    done
    return 1
}
wait_until 60 output_window || fail "$compositor did not open its output"
shoot() { import -window root -crop "${width}x${height}+$out_x+$out_y" +repage "$work/screen.png"; }

if [ "$compositor" = cage ]; then
    find_game() { game_pid=$(pgrep -x vantrel); }
    wait_until 60 find_game || fail "cage did not start the game"
else
    # sway names its socket itself.
    named_socket() {
        [ "$compositor" = sway ] && socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-[0-9]*' -printf '%f\n' | head -n 1)
        [ -n "$socket" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ]
    }
    wait_until 60 named_socket || fail "$compositor did not open its socket"
    WAYLAND_DISPLAY=$socket "${game_command[@]}" >"$work/game.log" 2>&1 &
    game_pid=$!
fi
xdotool windowfocus --sync "$output" 2>/dev/null || true

# The main window's client area is the olive box, 353 x 265 as designed.
client=
client_shown() {
    shoot
    local box
    box=$(screen box 128,128,0)
    [[ "$box" =~ ^[0-9]+\ [0-9]+\ 353\ 265$ ]] && client=$box
}
wait_until 60 client_shown || fail "the main window did not appear at its size: $(screen box 128,128,0)"
read -r cx cy _ _ <<<"$client"
main=$(toplevel_surface 353)
[ -n "$main" ] || fail "no toplevel in the game's log"

# The size each window declares: fixed, its minimum and maximum the same, so
# that no compositor offers to resize or maximise it and a tiling one floats it.
# Where the game draws its own title bar, Qt sizes the surface by the window's
# own maximum, which stays open there so that a maximised state a compositor
# insists on (weston demands it be filled) is filled: the game declares the
# maximum itself, after Qt's (0, 0). Each window's last word counts.
declared() { # WINDOW-WIDTH: the last set_min_size of the window's last toplevel, and that toplevel's last set_max_size
    awk -v width="$1" '
        match($0, /xdg_toplevel@[0-9]+\.set_min_size\([0-9]+, [0-9]+\)/) {
            call = substr($0, RSTART, RLENGTH)
            split(call, part, /[.(]/)
            if (call ~ ("set_min_size\\(" width ", ")) { toplevel = part[1]; min = call; max = "" }
        }
        match($0, /xdg_toplevel@[0-9]+\.set_max_size\([0-9]+, [0-9]+\)/) {
            call = substr($0, RSTART, RLENGTH)
            split(call, part, /[.(]/)
            if (part[1] == toplevel) max = call
        }
        END { sub(/^[^.]*\./, "", min); sub(/^[^.]*\./, "", max); printf "%s %s ", min, max }' "$work/game.log"
}
main_height=284
[ "$decorates" = yes ] || main_height=304
[ "$(declared 353)" = "set_min_size(353, $main_height) set_max_size(353, $main_height) " ] ||
    fail "the main window declared $(declared 353)"

# One title bar: the game's own (the highlight, as wide as the window, right
# above the menu bar), or none of the game's and the compositor's frame there.
check_title_bar() { # WHAT X Y-OF-CLIENT WIDTH BAR-HEIGHT MENU-HEIGHT ACTIVE [COVERED-FROM-X]
    local what=$1 x=$2 y=$3 w=$4 bar=$5 menu=$6 state=$7 top=$(($3 - $6 - $5)) covered=${8:-}
    if [ "$decorates" = yes ]; then
        [ "$(screen pixel "$((x + w / 2))" "$((y - menu - bar / 2))")" != 48,140,198 ] ||
            fail "$what: the game drew a title bar of its own under $compositor, which draws one"
        [ "$(screen pixel "$((x + w / 2))" "$((y - menu - 3))")" != "$(screen pixel 2 "$((height - 2))")" ] ||
            fail "$what: no frame above the window"
        return 0
    fi
    # The compositor's word that a window is active reaches the game after its
    # first frames: the bar is read once it shows the state, or fails at last.
    local ground
    bar_in_state() {
        shoot || return 1
        ground=$(screen pixel "$((x + 2))" "$((top + 1))")
        if [ "$state" = active ]; then [ "$ground" = 48,140,198 ]; else [ "$ground" != 48,140,198 ]; fi
    }
    if ! wait_until 30 bar_in_state; then
        [ "$state" = inactive ] || fail "$what: its title bar is $ground, not the highlight"
        fail "$what: inactive, its title bar keeps the highlight"
    fi
    # The title's letters against the bar, and the close box's cross.
    # Where another window covers the bar's right end, only the title is read.
    local text glyph=none room=$((w - 2 * bar))
    [ -z "$covered" ] || [ "$covered" -ge "$((x + w))" ] || room=$((covered - x < room ? covered - x : room))
    text=$(screen contrast "$x" "$top" "$room" "$bar")
    awk -v c="$text" 'BEGIN { exit !(c >= 4.5) }' || fail "$what ($state): the title stands at $text:1 against its bar"
    if [ -z "$covered" ] || [ "$covered" -ge "$((x + w))" ]; then
        glyph=$(screen contrast "$((x + w - bar + 1))" "$((top + 1))" "$((bar - 2))" "$((bar - 2))")
        awk -v c="$glyph" 'BEGIN { exit !(c >= 3) }' || fail "$what ($state): the close box's glyph stands at $glyph:1"
    fi
    echo "$what ($state): title $text:1, close box's glyph $glyph"
}
menu_height=19
main_bar=20
check_title_bar "the main window" "$cx" "$cy" 353 "$main_bar" "$menu_height" active

# A game by pointer, each click given once the game knows the pointer over
# the cell. The client area lies below the menu bar, and the game's own title
# bar where it draws one, in the main window's surface.
client_top=$menu_height
[ "$decorates" = yes ] || client_top=$((menu_height + main_bar))
click_at() {
    point_at "$1" "$2" "$main" "$(($1 - cx))" "$(($2 - cy + client_top))"
    xdotool click 1
}
line_up_pointer
cell_colour() { screen pixel "$((cx + 128 + 32 * ($1 % 3) + 6))" "$((cy + 72 + 32 * ($1 / 3) + 6))"; }
for cell in 0 3 1 4 2; do
    click_at "$((cx + 128 + 32 * (cell % 3) + 16))" "$((cy + 72 + 32 * (cell / 3) + 16))"
done
green_top_row() { shoot && [ "$(cell_colour 0) $(cell_colour 1) $(cell_colour 2)" = "12,240,15 12,240,15 12,240,15" ]; }
wait_until 30 green_top_row || fail "the pointer's game did not win the top row: $(cell_colour 0) $(cell_colour 1) $(cell_colour 2)"
# And by keys: Ctrl+N starts a new game.
keyboard_on "$main"
xdotool key ctrl+n
board_cleared() { shoot && [ "$(cell_colour 0)" != 12,240,15 ] && client_shown; }
wait_until 30 board_cleared || fail "Ctrl+N did not start a new game"

# A maximise or full-screen request from the compositor: the game goes on at its
# size. That the compositor made it shows in a configure of the main window with
# a state besides "activated" (WAYLAND_DEBUG prints the states' bytes, four each).
logged=$(wc -l <"$work/game.log")
# kwin's scripting sets the active window's full screen on or off.
kwin_full_screen() {
    echo "workspace.activeClient.fullScreen = $1;" >"$work/fullscreen-$1.js"
    if ! dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$work/fullscreen-$1.js" string:"fullscreen-$1" >/dev/null ||
        ! dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null; then
        fail "kwin did not run its script"
    fi
}
configures() { grep -cE 'xdg_toplevel@[0-9]+\.configure\(' "$game_log" || true; }
configured_beyond() { [ "$(configures)" -gt "$1" ]; }
# The compositor takes a state with the surface's next commit: the game
# commits once it is configured, with no input to make it paint.
committed_since_configure() {
    awk -v commit="$main.commit()" '/xdg_toplevel@[0-9]+\.configure\(/ { configured = NR }
        index($0, commit) { committed = NR } END { exit !(configured && committed > configured) }' "$game_log"
}
case $compositor in
sway) swaymsg -s "$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)" fullscreen enable >/dev/null || fail "swaymsg failed" ;;
weston) xdotool key super+shift+m ;;
mutter) ;; # its maximise keys, sent so, reached no window of the game's
cage) ;; # it maximised the window from the start
kwin_wayland) kwin_full_screen true ;; # it offers neither key to a window of a fixed size
esac
enlarged() {
    [ "$compositor" = cage ] && logged=0
    tail -n "+$((logged + 1))" "$work/game.log" | grep -Eq 'xdg_toplevel@[0-9]+\.configure\([0-9]+, [0-9]+, array\[(8|12|16)\]\)'
}
if [ "$compositor" != mutter ]; then
    wait_until 30 enlarged || fail "$compositor sent no maximised or full-screen state"
fi
if [ "$compositor" = kwin_wayland ]; then
    wait_until 30 committed_since_configure || fail "full screen: the game did not commit its surface to take the state"
    before=$(configures)
    kwin_full_screen false
    wait_until 30 configured_beyond "$before" || fail "kwin did not configure the window out of full screen"
    wait_until 30 committed_since_configure || fail "leaving full screen: the game did not commit its surface"
fi
keyboard_on "$main"
xdotool key ctrl+n
wait_until 30 client_shown || fail "after a maximise request the game is not at its size: $(screen box 128,128,0)"
kill -0 "$game_pid" 2>/dev/null || fail "the maximise request ended the game"
[ "$compositor" = sway ] && swaymsg -s "$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)" fullscreen disable >/dev/null
wait_until 30 client_shown || fail "the game did not come back at its size"

# weston's full-screen key after its maximise key is answered as that was, by
# a request to go back: the window took the compositor's normal state between.
if [ "$compositor" = weston ]; then
    unset_fullscreens() { grep -cE 'xdg_toplevel@[0-9]+\.unset_fullscreen\(\)' "$game_log" || true; }
    unset_fullscreen_asked() { [ "$(unset_fullscreens)" -gt 0 ]; }
    [ "$(unset_fullscreens)" -eq 0 ] || fail "the game left a full screen it was never in"
    keyboard_on "$main"
    xdotool key super+shift+f
    wait_until 30 unset_fullscreen_asked || fail "full screen after a maximise: the game did not ask to leave it"
    wait_until 30 client_shown || fail "after full screen the game is not at its size"
fi
read -r cx cy _ _ <<<"$client"

# Idle, the game stays idle: under 2 % of a processor over 5 s.
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
before=$(ticks)
sleep 5
used=$(($(ticks) - before))
hz=$(getconf CLK_TCK)
[ $((used * 100 * 100 / (5 * hz))) -lt 200 ] || fail "the idle game used $used ticks of $hz a second over 5 s"

# About, by keys, with its own title bar or the compositor's; the main window
# behind it inactive. The menu's popup takes its grab from a key still held:
# Alt and O stay down until the menu shows over the client area.
about_shown() { shoot && [ -n "$(screen box 0,192,192)" ]; }
menu_open() { shoot && [ "$(screen pixel "$((cx + 60))" "$((cy + 10))")" != 128,128,0 ]; }
keyboard_on "$main"
xdotool keydown alt keydown o
wait_until 30 menu_open || fail "Alt+O did not open the menu"
xdotool keyup o keyup alt key a
wait_until 30 about_shown || fail "Alt+O, A did not show About"
# OK's face ends 10 pixels from the right of About's client area, 265 wide,
# and starts 233 below its top.
read -r ox oy ow _ <<<"$(screen box 0,192,192)"
ax=$((ox + ow + 10 - 265)) ay=$((oy - 233))
wait_until 10 shoot
check_title_bar "About" "$ax" "$ay" 265 16 0 active
if [ "$decorates" = no ] && [ "$compositor" != cage ]; then
    # About, 16 + 252 high, may stand over the main window's bar.
    covered=''
    bar_top=$((cy - menu_height - main_bar))
    if [ "$((ay - 16))" -lt "$((bar_top + main_bar))" ] && [ "$((ay + 252))" -gt "$bar_top" ] &&
        [ "$ax" -lt "$((cx + 353))" ]; then
        covered=$ax
    fi
    # weston places windows where it likes; the bar may be too covered to read.
    if [ -n "$covered" ] && [ "$covered" -le "$((cx + 60))" ]; then
        echo "the main window (inactive): not read, About covers its title bar"
    else
        check_title_bar "the main window" "$cx" "$cy" 353 "$main_bar" "$menu_height" inactive "$covered"
    fi
fi
keyboard_on "$main" other

# kwin's own word on each window: About out of the task manager and the window
# switcher, the main window in both (kwin lists a transient window there unless
# it asks to be left out, through KDE's plasma-shell protocol).
kwin_lists() { # prints one line a window: SKIPS-TASKBAR SKIPS-SWITCHER CAPTION
    local script=$work/windows-$1.js
    cat >"$script" <<SCRIPT
workspace.clientList().forEach(function (window) {
    print("vantrel-$1 " + window.skipTaskbar + " " + window.skipSwitcher + " " + window.caption);
});
print("vantrel-$1 end");
SCRIPT
    if ! dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$script" string:"windows-$1" >/dev/null ||
        ! dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null; then
        fail "kwin did not run its script"
    fi
    wait_until 30 grep -q "vantrel-$1 end" "$work/compositor.log" || fail "kwin's script printed nothing"
    sed -n "s/.*vantrel-$1 \([a-z]* [a-z]* .*\)/\1/p" "$work/compositor.log"
}
if [ "$compositor" = kwin_wayland ]; then
    windows=$(kwin_lists about-open)
    grep -qx 'true true About Me\.\.\.' <<<"$windows" ||
        fail "kwin lists About in the task manager or switcher: $(tr '\n' ';' <<<"$windows")"
    grep -qx 'false false Vantrel  *Version .*' <<<"$windows" ||
        fail "kwin keeps the main window out of a list: $(tr '\n' ';' <<<"$windows")"
    echo "kwin: About skips the task manager and the switcher, the main window is in both"
fi

# About open, the player clicks the main window, which the compositor may
# raise over About (sway hides it so): choosing About again shows it, with
# the keyboard. Not under weston, which gives the keyboard of a click on the
# main window to About while it is open, nor cage, which shows one window.
popups() { grep -c "get_popup(" "$game_log" || true; }
popups_beyond() { [ "$(popups)" -gt "$1" ]; }
if [ "$compositor" != weston ] && [ "$compositor" != cage ]; then
    # A point of the main window's client area clear of About and its frame.
    px=$((cx + 20)) py=$((cy + 100))
    if [ "$px" -ge "$((ax - 30))" ] && [ "$px" -lt "$((ax + 295))" ] && [ "$py" -ge "$((ay - 50))" ] &&
        [ "$py" -lt "$((ay + 282))" ]; then
        px=$((cx + 340)) py=$((cy + 250))
    fi
    click_at "$px" "$py"
    keyboard_on "$main"
    opened=$(popups)
    xdotool keydown alt keydown o
    wait_until 30 popups_beyond "$opened" || fail "Alt+O did not open the menu with About open"
    xdotool keyup o keyup alt key a
    wait_until 30 about_shown || fail "About, open behind the main window, did not show when chosen again"
    keyboard_on "$main" other
    if [ "$compositor" = kwin_wayland ]; then
        # Shown anew, on a new surface: told anew.
        windows=$(kwin_lists about-again)
        grep -qx 'true true About Me\.\.\.' <<<"$windows" ||
            fail "About shown again is in kwin's lists: $(tr '\n' ';' <<<"$windows")"
    fi
    echo "About chosen again after a click on the main window: shown, with the keyboard"
fi
xdotool key space
about_gone() { shoot && [ -z "$(screen box 0,192,192)" ]; }
wait_until 30 about_gone || fail "Space did not press About's OK"
# Still so after the maximised or full-screen state and About's shows.
[ "$(declared 353)" = "set_min_size(353, $main_height) set_max_size(353, $main_height) " ] ||
    fail "at the end the main window declared $(declared 353)"
about_height=252
[ "$decorates" = yes ] || about_height=268
[ "$(declared 265)" = "set_min_size(265, $about_height) set_max_size(265, $about_height) " ] ||
    fail "About declared $(declared 265)"
echo "PASS: under $compositor"
