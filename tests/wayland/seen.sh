# shellcheck shell=bash disable=SC2154
# Sourced by the Wayland tests: where the compositor says the pointer and the
# keyboard are, read from the game's own log of its Wayland connection
# (WAYLAND_DEBUG=1 in $game_log). A nested compositor keeps a pointer of its own
# that need not be where the X pointer is (weston's follows the X pointer's
# motions, not its place), and gives the keyboard when it decides to: input is
# given only once the game has been told it is where the test means it. The
# sourcing test sets game_log, and out_x, out_y, width and height: where the
# output lies on the X screen.

# The wl_surface of the latest toplevel (the game makes a new one each time a
# window is shown) that declares WIDTH (353 for the main window,
# 265 for About) as its minimum width. The game's log holds a second connection
# of its own too, which asks about frames with a surface of its own.
#   toplevel_surface WIDTH
toplevel_surface() {
    awk '
        /get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)/ {
            match($0, /xdg_surface@[0-9]+, wl_surface@[0-9]+/)
            split(substr($0, RSTART, RLENGTH), a, ", ")
            surface_of[a[1]] = a[2]
        }
        /xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@[0-9]+\)/ {
            match($0, /xdg_surface@[0-9]+/); xdg = substr($0, RSTART, RLENGTH)
            match($0, /xdg_toplevel@[0-9]+/); toplevel_of[substr($0, RSTART, RLENGTH)] = xdg
        }
        $0 ~ "xdg_toplevel@[0-9]+\\.set_min_size\\(" width ", " {
            match($0, /xdg_toplevel@[0-9]+/)
            latest = surface_of[toplevel_of[substr($0, RSTART, RLENGTH)]]
        }
        END { print latest }' width="$1" "$game_log"
}

# Where the game was last told the pointer is, as "wl_surface@N X Y" in that
# surface's pixels, or nothing while it is over none of the game's surfaces.
pointer_seen() {
    awk '
        /wl_pointer@[0-9]+\.enter\(/ {
            match($0, /wl_surface@[0-9]+, [-0-9.]+, [-0-9.]+\)/)
            split(substr($0, RSTART, RLENGTH - 1), a, ", ")
            surface = a[1]; x = a[2]; y = a[3]
        }
        /wl_pointer@[0-9]+\.leave\(/ { surface = "" }
        /wl_pointer@[0-9]+\.motion\(/ {
            match($0, /motion\([0-9]+, [-0-9.]+, [-0-9.]+\)/)
            split(substr($0, RSTART + 7, RLENGTH - 8), a, ", ")
            x = a[2]; y = a[3]
        }
        END { if (surface != "") printf "%s %g %g\n", surface, x, y }' "$game_log"
}

# The surface that has the keyboard, as "wl_surface@N", or nothing.
keyboard_seen() {
    awk '
        /wl_keyboard@[0-9]+\.enter\(/ { match($0, /wl_surface@[0-9]+/); surface = substr($0, RSTART, RLENGTH) }
        /wl_keyboard@[0-9]+\.leave\(/ { surface = "" }
        END { print surface }' "$game_log"
}

# Sweeps the X pointer into the far corner of the compositor's output and back
# to the near one: a compositor that moves its pointer by the X pointer's
# motions, clamped at its output's edges (weston), has both pinned there.
line_up_pointer() {
    xdotool mousemove "$((out_x + width - 1))" "$((out_y + height - 1))"
    xdotool mousemove "$out_x" "$out_y"
}

# Whether the game was last told the pointer is at SURFACE X Y, within the
# pixel (sway centres a window at half a pixel, and shows it at the whole one).
#   pointer_is SURFACE X Y
pointer_is() {
    pointer_seen | awk -v surface="$1" -v x="$2" -v y="$3" 'END {
        d = $2 - x; e = $3 - y
        exit !(NR == 1 && $1 == surface && d > -1 && d < 1 && e > -1 && e < 1) }'
}

# Moves the X pointer to X Y of the compositor's output and waits until the
# game is told its pointer is at SURFACE-X SURFACE-Y of SURFACE, lining the two
# up again before each further try.
#   point_at X Y SURFACE SURFACE-X SURFACE-Y
point_at() {
    local tries=3
    until xdotool mousemove "$((out_x + $1))" "$((out_y + $2))" && wait_until 10 pointer_is "$3" "$4" "$5"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "the pointer at $1,$2 of the output is not at $3 $4 $5 for the game, which is told $(pointer_seen)"
        line_up_pointer
    done
}

# Whether the keyboard is on SURFACE, or, given "other", on a surface other than it.
#   keyboard_is SURFACE [other]
keyboard_is() {
    local seen
    seen=$(keyboard_seen)
    if [ -n "${2:-}" ]; then [ -n "$seen" ] && [ "$seen" != "$1" ]; else [ "$seen" = "$1" ]; fi
}

# Waits until the keyboard is on SURFACE, or, given "other", on another surface.
#   keyboard_on SURFACE [other]
keyboard_on() {
    wait_until 30 keyboard_is "$@" || fail "the keyboard is on '$(keyboard_seen)', not ${2:+a surface other than }$1"
}
