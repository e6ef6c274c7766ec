# shellcheck shell=bash
# Sourced by tests that need a desktop session of their own. enter_private_session
# re-runs the calling script in a PID namespace of its own, so that everything
# it starts (buses, servers, a screen reader, the game) ends with it, on a D-Bus
# session bus of its own, in the C locale, with its own XDG_RUNTIME_DIR (0700), HOME and XDG_CONFIG_HOME in a new
# folder under $work (removed when the session ends), and with no network: a network namespace of its own, its
# X servers' sockets and keymaps in folders of its own. Call it first, with the
# script's arguments:
#   source .../private_session.sh; enter_private_session "$@"
enter_private_session() {
    if [ "${VANTREL_PRIVATE_SESSION:-}" != "$$" ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "SKIP: a PID namespace of its own needs root" >&2
            exit 77
        fi
        # Set before the bus starts: the services it starts (the accessibility
        # bus among them) put their sockets under these folders.
        work=$(mktemp -d)
        export VANTREL_SESSION_WORK=$work XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
        # The game keeps its choices in the session's own folder, never the player's.
        export XDG_CONFIG_HOME=$work/config
        mkdir -m 0700 "$XDG_RUNTIME_DIR"
        mkdir "$HOME"
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE AT_SPI_BUS_ADDRESS
        # What the tests read and hear are the game's own texts, whatever the
        # machine's language.
        export LC_ALL=C.UTF-8
        unset LANGUAGE
        # X servers of other sessions stay out of this one's way: its own
        # network namespace (no interface up) holds the abstract sockets, and
        # a private /tmp/.X11-unix the socket files, that a server picks its
        # display number by; a private /var/lib/xkb the keymap each server
        # compiles there under its display number. The namespace's first
        # process (the bus launcher) gets the pid 1; the script inside is its
        # child, and knows itself by that.
        # The session's folder goes once every process of the namespace has
        # ended, so that none is still writing into it (xfconfd, say).
        local status=0
        # shellcheck disable=SC2016 # $$ and $0 are the inner shells'
        unshare --pid --fork --kill-child --mount-proc --net bash -c '
            for folder in /tmp/.X11-unix /var/lib/xkb; do
                mkdir -p "$folder" && mount -t tmpfs -o mode=1777 private "$folder" || exit 1
            done
            exec dbus-run-session -- bash -c "VANTREL_PRIVATE_SESSION=\$\$ exec \"\$0\" \"\$@\"" "$0" "$@"' "$0" "$@" ||
            status=$?
        rm -rf "$work"
        exit "$status"
    fi
    work=$VANTREL_SESSION_WORK
}

# Turns accessibility on for the session's applications, as a screen reader
# does when it starts: the bus launcher starts the accessibility bus, and the
# flag tells applications to join it.
turn_accessibility_on() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

# Waits up to SECONDS for COMMAND to succeed, checking ten times a second.
#   wait_until SECONDS COMMAND...
wait_until() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
