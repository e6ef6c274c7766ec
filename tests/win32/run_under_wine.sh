#!/usr/bin/env bash
# Runs one suite of the Win32 driver under Wine, in a Wine prefix of its own
# that is removed afterwards:
#   run_under_wine.sh null|screen DPI DRIVER SUITE GAME ICON PHOTO [CASES]
# null: Wine's display-less driver. screen: a Wine virtual desktop on an Xvfb
# server of its own, whose pictures the driver takes with ImageMagick's import.
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/wine_prefix.sh"

mode=$1 dpi=$2 driver=$3 suite=$4 game=$5 icon=$6 photo=$7 only=${8:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-wine.XXXXXX")
xvfb_pid=

use_wine_prefix "$work"

# shellcheck disable=SC2317 # called by the trap
cleanup() {
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

if [ "$mode" = screen ]; then
    start_xvfb "$work" || fail "no X server"
else
    unset DISPLAY
fi

make_wine_prefix "$mode" "$dpi"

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
