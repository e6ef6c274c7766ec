# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine: a prefix of
# their own in WORK, made with one graphics driver and dpi.
#   use_wine_prefix WORK; make_wine_prefix null|screen DPI
# or, for a script without a display of its own, all of it but the prefix's
# making in one go, the folder in $work and gone with the script:
#   enter_wine_work NAME; make_wine_prefix null DPI

use_wine_prefix() {
    export WINEPREFIX="$1/prefix"
    export WINEDEBUG=-all
    export WINEARCH=win64
    # No prompts to install Mono or Gecko, which the game does not use, and no
    # menu entries on the host for the shortcuts a program makes.
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    unset WAYLAND_DISPLAY
    # Wine gives a program the display language of the locale: the game's own
    # texts, whatever the machine's, unless a test asks for another.
    export LC_ALL=C.UTF-8
    unset LANGUAGE
}

enter_wine_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-$1.XXXXXX")
    use_wine_prefix "$work"
    unset DISPLAY
    trap 'timeout 20 wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
}

# Runs a Wine program, its output shown and kept in LOG. Wine itself fails to
# start now and then (kernel32.dll cannot be loaded, status c0000135, or
# ShellExecuteEx fails); such a run is said and tried once more, after
# stopping what is left of it (and, for the first start, the half-made prefix).
#   wine_retried LOG SECONDS PROGRAM [ARGUMENTS...]; the exit status in $status.
wine_retried() {
    local log=$1 seconds=$2
    shift 2
    local attempt
    for attempt in 1 2; do
        status=0
        timeout "$seconds" wine "$@" >"$log" 2>&1 || status=$?
        cat "$log"
        [ "$status" -ne 0 ] || return 0
        grep -qE 'could not load kernel32\.dll|ShellExecuteEx failed' "$log" || return 0
        [ "$attempt" -eq 1 ] || return 0
        echo "Wine failed to start $1 (status $status): trying once more" >&2
        timeout 20 wineserver -k >/dev/null 2>&1 || true
        if [ "$1" = wineboot ]; then rm -rf "$WINEPREFIX"; fi
    done
}

# Wine's own names for host paths: the host's root is drive Z:.
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# The host path of a path in the prefix: C:\x\y -> $WINEPREFIX/drive_c/x/y.
host_path() {
    local path=${1#[Cc]:}
    printf '%s/drive_c%s' "$WINEPREFIX" "${path//\\//}"
}

# Makes the prefix, with Wine's display-less driver (null) or a virtual
# desktop on the X server in DISPLAY (screen), at the dpi given.
make_wine_prefix() {
    local mode=$1 dpi=$2 work
    work=$(dirname "$WINEPREFIX")
    wine_retried "$work/wineboot.log" 180 wineboot --init >/dev/null
    [ "$status" -eq 0 ] || fail "wineboot: $(tail -5 "$work/wineboot.log")"
    {
        printf 'REGEDIT4\n\n'
        if [ "$mode" = screen ]; then
            printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"Desktop"="Default"\n\n'
            printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"Default"="1024x768"\n\n'
        else
            printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Graphics"="null"\n\n'
        fi
        printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n\n' "$dpi"
        printf '[HKEY_CURRENT_CONFIG\\Software\\Fonts]\n"LogPixels"=dword:%08x\n\n' "$dpi"
    } >"$work/settings.reg"
    wine_retried "$work/regedit.log" 60 regedit /S "$(windows_path "$work/settings.reg")" >/dev/null
    if [ "$status" -ne 0 ]; then
        # Under load Wine has been seen to end regedit with a failure and not a word: the settings, which
        # may be applied twice, are tried once more.
        echo "regedit ended with status $status and said \"$(tail -5 "$work/regedit.log")\": trying once more" >&2
        timeout 30 wineserver -w || true
        wine_retried "$work/regedit.log" 60 regedit /S "$(windows_path "$work/settings.reg")" >/dev/null
    fi
    [ "$status" -eq 0 ] || fail "regedit could not apply the settings: $(tail -5 "$work/regedit.log")"
    # The settings take hold in the Wine processes started after this one.
    timeout 30 wineserver -w || true
}
