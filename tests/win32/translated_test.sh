#!/usr/bin/env bash
# Runs the driver's translated suite under Wine in one prefix, once for each
# language: Wine gives a program the display language of its LC_ALL. The
# game must speak the catalogue's language, or English where there is none.
#   translated_test.sh DRIVER GAME ICON PHOTO LOCALE:LANGUAGE...
# with a locale of each language of po/LINGUAS, as the build lists them.
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
source "$(dirname "$0")/wine_prefix.sh"

driver=$1 game=$2 icon=$3 photo=$4
shift 4
[ $# -gt 0 ] || fail "no language to try: the build passes each of po/LINGUAS"
enter_wine_work translated
make_wine_prefix null 96

# The locale Wine is given, and the catalogue the game must pick.
languages=("$@" ja_JP.UTF-8:English C:English)
failed=()
for pair in "${languages[@]}"; do
    locale=${pair%%:*} expected=${pair#*:}
    if (
        # The shell itself has no such locale, and says so; Wine takes the name as it is.
        { export LC_ALL=$locale; } 2>/dev/null
        export VANTREL_EXPECTED_LANGUAGE=$expected
        wine_retried "$work/driver.log" 120 "$driver" translated --game "$(windows_path "$game")" \
            --icon "$(windows_path "$icon")" --photo "$(windows_path "$photo")" >/dev/null 2>&1
        [ "$status" -eq 0 ] && grep -qF "[  OK  ]" "$work/driver.log"
    ); then
        echo "PASS: $locale speaks $expected"
    else
        echo "FAIL: $locale does not speak $expected:" >&2
        cat "$work/driver.log" >&2
        failed+=("$locale")
    fi
done
[ ${#failed[@]} -eq 0 ] || fail "the game did not speak the language of ${failed[*]}"
