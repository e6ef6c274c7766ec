#!/usr/bin/env bash
# Installs the game with Vantrel-VERSION-setup.exe /S into a fresh Wine prefix,
# for every user (Wine's user is an administrator) or, with /CurrentUser, for
# the player alone; the driver's installed suite then checks the Start-menu
# shortcut, the entry in Apps & features and that the installed game plays.
# The uninstaller, run silently, must leave the prefix as it was before.
#   installer_test.sh every-user|player DRIVER BUILD-DIR CPACK GAME ICON PHOTO
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/wine_prefix.sh"

kind=$1 driver=$2 build=$3 cpack=$4 game=$5 icon=$6 photo=$7
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-installer.XXXXXX")
use_wine_prefix "$work"
unset DISPLAY
cleanup() {
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack made no installer: $(tail -5 "$work/cpack.log")"
setup=$(echo "$work"/package/Vantrel-*-setup.exe)
[ -f "$setup" ] || fail "cpack made $(ls "$work/package"), no Vantrel-VERSION-setup.exe"

make_wine_prefix null 96

# What the prefix holds before: its files, and where the registry names the game.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/files-$1"
    grep -il vantrel "$WINEPREFIX"/*.reg >"$work/registry-$1" || true
}
snapshot before
[ ! -s "$work/registry-before" ] || fail "a fresh prefix names Vantrel in its registry"

case $kind in
every-user)
    arguments=(/S)
    folder='C:\Program Files\Vantrel'
    suite_case="installed for every user"
    ;;
player)
    arguments=(/S /CurrentUser)
    local_app_data=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
    [[ $local_app_data == [Cc]:\\* ]] || fail "Wine names no LOCALAPPDATA: $local_app_data"
    folder="$local_app_data\\Programs\\Vantrel"
    suite_case="installed for the player alone"
    ;;
*)
    fail "usage: installer_test.sh every-user|player DRIVER BUILD-DIR CPACK GAME ICON PHOTO"
    ;;
esac

wine_retried "$work/setup.log" 120 "$(windows_path "$setup")" "${arguments[@]}"
[ "$status" -eq 0 ] || fail "the installer ended with status $status"
timeout 60 wineserver -w || true
installed=$(host_path "$folder")
for file in Vantrel.exe README.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer put no $file in $folder: $(ls "$installed" 2>&1)"
done
cmp -s "$game" "$installed/Vantrel.exe" || fail "the installed Vantrel.exe is not the one built"

wine_retried "$work/driver.log" 180 "$driver" installed --game "$folder\\Vantrel.exe" \
    --icon "$(windows_path "$icon")" --photo "$(windows_path "$photo")" --only "$suite_case"
[ "$status" -eq 0 ] || fail "the installed game is not as it should be"
grep -qF "[  OK  ] $suite_case" "$work/driver.log" || fail "the driver ran no case \"$suite_case\""

# The uninstaller runs from a copy of itself in the temporary folder, and
# wineserver -w waits for that copy too.
wine_retried "$work/uninstall.log" 120 "$folder\\Uninstall.exe" /S
[ "$status" -eq 0 ] || fail "the uninstaller ended with status $status"
timeout 120 wineserver -w || fail "the uninstaller did not finish"
# That copy is left for Windows to delete when it next starts, as Wine's
# restart does. Its folder, which the uninstaller's own program asks to have
# removed before the copy in it, stays behind empty: NSIS's, not the game's.
wine_retried "$work/restart.log" 120 wineboot --restart
timeout 60 wineserver -w || true
snapshot after
left=$(comm -13 "$work/files-before" "$work/files-after")
nsis_folder=$(grep -xE '\./users/[^/]+/Temp/~nsu[0-9]+\.tmp' <<<"$left" || true)
if [ -n "$nsis_folder" ] && [ -z "$(ls -A "$WINEPREFIX/drive_c/$nsis_folder")" ]; then
    left=$(grep -vxF "$nsis_folder" <<<"$left" || true)
fi
[ -z "$left" ] || fail "after the uninstaller the prefix holds what it did not before:"$'\n'"$left"
[ ! -s "$work/registry-after" ] || fail "after the uninstaller the registry still names Vantrel:"$'\n'"$(
    grep -i -B3 vantrel "$WINEPREFIX"/*.reg)"
echo "PASS: installed for $kind into $folder, and uninstalled without a trace"
