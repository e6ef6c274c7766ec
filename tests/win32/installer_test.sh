#!/usr/bin/env bash
# Installs the game with Vantrel-VERSION-setup.exe /S into a fresh Wine prefix,
# for every user (Wine's user is an administrator) or, with /CurrentUser, for
# the player alone; the driver's installed suite then checks the Start-menu
# shortcuts (the game's, and one for each action of the desktop entry), the entry in Apps & features and that the installed game plays.
# while-running installs for the player, and the driver's running suite runs
# the installer and the uninstaller while the game runs; languages installs
# for the player under each language's locale and reads the shortcuts' names
# and description in it; the uninstaller removes the shortcuts of every one. The uninstaller, run silently, must then leave the prefix
# as it was before.
#   installer_test.sh every-user|player|while-running|languages DRIVER BUILD-DIR CPACK GAME ICON PHOTO
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/wine_prefix.sh"

kind=$1 driver=$2 build=$3 cpack=$4 game=$5 icon=$6 photo=$7
source_dir=$(realpath "$(dirname "$0")/../..")
enter_wine_work installer

"$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack made no installer: $(tail -5 "$work/cpack.log")"
setup=$(echo "$work"/package/Vantrel-*-setup.exe)
[ -f "$setup" ] || fail "cpack made $(ls "$work/package"), no Vantrel-VERSION-setup.exe"

make_wine_prefix null 96

# What the prefix holds before: its files, where the registry names the game,
# and its lists of uninstallers.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/files-$1"
    grep -il vantrel "$WINEPREFIX"/*.reg >"$work/registry-$1" || true
    grep -o '^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall[^]]*\]' "$WINEPREFIX"/*.reg |
        LC_ALL=C sort >"$work/uninstall-keys-$1" || true
}

# An installer's text (its LangString NAME) in a language of po/, or in English.
installer_text() {
    /usr/bin/python3 - "$source_dir" "$1" "$2" <<'PYTHON'
import pathlib, sys
import polib
source, name, language = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
english = next(entry.msgid for entry in polib.pofile(str(source / "packaging/windows/installer.pot"))
               if f"LangString {name}" in entry.comment.splitlines())
if language != "English":
    english = polib.pofile(str(source / "po" / f"{language}.po")).find(english).msgstr
print(english)
PYTHON
}
snapshot before
[ ! -s "$work/registry-before" ] || fail "a fresh prefix names Vantrel in its registry"

case $kind in
every-user)
    arguments=(/S)
    folder='C:\Program Files\Vantrel'
    suite_case="installed for every user"
    ;;
player | while-running | languages)
    arguments=(/S /CurrentUser)
    local_app_data=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
    [[ $local_app_data == [Cc]:\\* ]] || fail "Wine names no LOCALAPPDATA: $local_app_data"
    folder="$local_app_data\\Programs\\Vantrel"
    suite_case="installed for the player alone"
    ;;
*)
    fail "usage: installer_test.sh every-user|player|while-running|languages DRIVER BUILD-DIR CPACK GAME ICON PHOTO"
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

driver_options=(--game "$folder\\Vantrel.exe" --icon "$(windows_path "$icon")" --photo "$(windows_path "$photo")")
case $kind in
every-user | player)
    VANTREL_EXPECTED_DESCRIPTION=$(installer_text SHORTCUT_DESCRIPTION English) \
        VANTREL_EXPECTED_COMPUTER_SHORTCUT=$(installer_text SHORTCUT_COMPUTER English) \
        VANTREL_EXPECTED_PERFECT_COMPUTER_SHORTCUT=$(installer_text SHORTCUT_PERFECT_COMPUTER English) \
        wine_retried "$work/driver.log" 180 "$driver" installed "${driver_options[@]}" --only "$suite_case"
    [ "$status" -eq 0 ] || fail "the installed game is not as it should be"
    grep -qF "[  OK  ] $suite_case" "$work/driver.log" || fail "the driver ran no case \"$suite_case\""
    ;;
while-running)
    VANTREL_EXPECTED_RUNNING_TEXT=$(installer_text GAME_RUNNING English) \
        wine_retried "$work/driver.log" 240 "$driver" running "${driver_options[@]}" \
        --installer "$(windows_path "$setup")"
    [ "$status" -eq 0 ] || fail "the installer or the uninstaller did not refuse as they should while the game ran"
    [ "$(grep -cF "[  OK  ]" "$work/driver.log")" -eq 4 ] || fail "the driver did not pass its four cases"
    ;;
languages)
    # The locale Wine is given, and the catalogue the installer must speak, as the game picks it.
    locales=(cs_CZ.UTF-8:cs de_DE.UTF-8:de es_ES.UTF-8:es es_MX.UTF-8:es fr_FR.UTF-8:fr it_IT.UTF-8:it
             nl_NL.UTF-8:nl nl_BE.UTF-8:nl pl_PL.UTF-8:pl pt_BR.UTF-8:pt_BR pt_PT.UTF-8:English
             ru_RU.UTF-8:ru uk_UA.UTF-8:uk ja_JP.UTF-8:English C:English)
    # The locales made here, so that Wine's file names can hold the shortcuts' translated names: in a locale the
    # machine lacks, Wine takes the language from its name but writes file names in ASCII alone.
    mkdir "$work/locales"
    for pair in "${locales[@]}"; do
        locale=${pair%%:*}
        [ "$locale" = C ] && continue
        localedef -i "${locale%%.*}" -f UTF-8 "$work/locales/$locale" >/dev/null 2>&1 || true
        [ -f "$work/locales/$locale/LC_CTYPE" ] || fail "localedef cannot make $locale"
    done
    failed=()
    for pair in "${locales[@]}"; do
        locale=${pair%%:*} expected=${pair#*:}
        description=$(installer_text SHORTCUT_DESCRIPTION "$expected")
        computer=$(installer_text SHORTCUT_COMPUTER "$expected")
        perfect=$(installer_text SHORTCUT_PERFECT_COMPUTER "$expected")
        if (
            export LOCPATH=$work/locales LC_ALL=$locale
            wine_retried "$work/setup-$locale.log" 120 "$(windows_path "$setup")" "${arguments[@]}" >/dev/null
            [ "$status" -eq 0 ] || exit 1
            timeout 60 wineserver -w || true
            # The expected text reaches the driver whole in a locale of UTF-8.
            unset LOCPATH
            export LC_ALL=C.UTF-8
            VANTREL_EXPECTED_DESCRIPTION=$description VANTREL_EXPECTED_COMPUTER_SHORTCUT=$computer \
                VANTREL_EXPECTED_PERFECT_COMPUTER_SHORTCUT=$perfect wine_retried "$work/driver.log" 120 "$driver" \
                installed "${driver_options[@]}" --only "the player's shortcut" >/dev/null 2>&1
            [ "$status" -eq 0 ] && grep -qF "[  OK  ]" "$work/driver.log"
        ); then
            echo "PASS: under $locale the installer speaks $expected: \"$description\", \"$computer\", \"$perfect\""
        else
            echo "FAIL: under $locale the installer does not speak $expected:" >&2
            cat "$work/driver.log" >&2
            failed+=("$locale")
        fi
    done
    [ ${#failed[@]} -eq 0 ] || fail "the installer did not speak the language of ${failed[*]}"
    ;;
esac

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
cmp -s "$work/uninstall-keys-before" "$work/uninstall-keys-after" ||
    fail "after the uninstaller the registry's lists of uninstallers are others:"$'\n'"$(
        diff "$work/uninstall-keys-before" "$work/uninstall-keys-after")"
[ ! -s "$work/registry-after" ] || fail "after the uninstaller the registry still names Vantrel:"$'\n'"$(
    grep -i -B3 vantrel "$WINEPREFIX"/*.reg)"
echo "PASS: installed for $kind into $folder, and uninstalled without a trace"
