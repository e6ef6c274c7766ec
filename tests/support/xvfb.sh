# shellcheck shell=bash
# Sourced by the scripts that need an X server of their own.

# Starts Xvfb on the first free display and waits until it takes connections;
# exports DISPLAY and sets xvfb_pid.  start_xvfb WORK_FOLDER [SCREEN]
start_xvfb() {
    local work=$1 screen=${2:-1024x768x24} display
    # Xvfb writes its display number to the pipe once it is ready. It listens
    # on its abstract socket alone: that one takes the first display no other
    # server holds, and no other server can unlink it, as one ending on the
    # same display number unlinks the socket file /tmp/.X11-unix/X<n> by name
    # (after which this server stops answering new clients at its next reset).
    # Nor does it reset when its last client leaves: a reset closes the
    # connections of clients still setting theirs up, so that a program
    # starting while a short-lived one (xprop, xdotool) ends finds no server.
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -nolisten unix -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # for the sourcing script to end it
    xvfb_pid=$!
    if ! read -r -t 60 display <"$work/display"; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":$display"
}
