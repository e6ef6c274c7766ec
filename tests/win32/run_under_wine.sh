#!/usr/bin/env bash
# Runs one suite of the Win32 driver under Wine, in a Wine prefix of its own
# that is removed afterwards:
#   run_under_wine.sh null|screen DPI DRIVER SUITE GAME ICON PHOTO [CASES]
# null: Wine's display-less driver. screen: a Wine virtual desktop on an Xvfb
# server of its own, whose pictures the driver takes with ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/../support/xvfb.sh"

mode=$1 dpi=$2 driver=$3 suite=$4 game=$5 icon=$6 photo=$7 only=${8:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine.XXXXXX")
xvfb_pid=

export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEARCH=win64
# No prompts to install Mono or Gecko, which the game does not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

# shellcheck disable=SC2317 # called by the trap
cleanup() {
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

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

if [ "$mode" = screen ]; then
    start_xvfb "$work" || fail "no X server"
else
    unset DISPLAY
fi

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
[ "$status" -eq 0 ] || fail "regedit could not apply the settings: $(tail -5 "$work/regedit.log")"
# The settings take hold in the Wine processes started after this one.
timeout 30 wineserver -w || true

options=(--game "$(windows_path "$game")" --icon "$(windows_path "$icon")" --photo "$(windows_path "$photo")"
         --dpi "$dpi")
[ -n "$only" ] && options+=(--only "$only")
if [ "$mode" = screen ]; then
    mkdir -p "$work/screens"
    options+=(--grab "$(windows_path "$(command -v import)")" --scratch "$work/screens")
fi

wine_retried "$work/driver.log" 240 "$driver" "$suite" "${options[@]}"
[ "$status" -eq 124 ] && echo "FAIL: the $suite suite did not finish in time" >&2
exit "$status"
