#!/usr/bin/env bash
# Checks the translations as a translation platform and a desktop would read them:
#   translations_test.sh po PO-FILE TEMPLATE      msgfmt --check passes, every text of the
#       template is there and translated (but the game's and its maker's names), none fuzzy
#   translations_test.sh template MADE COMMITTED  po/vantrel.pot is what the sources make
#   translations_test.sh desktop|metainfo FILE LANGUAGE...  each language's texts (the
#       build names those of po/LINGUAS) are in the translated menu entry or AppStream metadata
set -euo pipefail
source "$(dirname "$0")/common.sh"

mode=$1
case $mode in
po)
    po=$2 template=$3
    require_tools msgfmt msgcmp msgattrib
    msgfmt --check --check-accelerators='&' --statistics -o /dev/null "$po" || fail "msgfmt --check $po"
    msgcmp --use-untranslated "$po" "$template" || fail "$po lacks texts of the template: msgmerge --update $po $template"
    fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep '^msgid ' || true)
    [ -z "$fuzzy" ] || fail "$po has fuzzy entries: $fuzzy"
    # Kept as they are in every language: the names of the game and of its maker.
    untranslated=$(msgattrib --untranslated --no-obsolete --no-wrap "$po" | sed -n 's/^msgid "\(.\+\)"$/\1/p' | sort)
    [ "$untranslated" = $'Tolmar Soft International\nVantrel' ] ||
        fail "$po leaves untranslated: $untranslated"
    ;;
template)
    made=$2 committed=$3
    cmp -s "$made" "$committed" ||
        fail "po/vantrel.pot is not what the sources make (cmake --build build --target vantrel_pot_update):"$'\n'"$(
            diff "$committed" "$made")"
    ;;
desktop | metainfo)
    file=$2
    shift 2
    [ $# -gt 0 ] || fail "no language to look for"
    for language in "$@"; do
        if [ "$mode" = desktop ]; then
            for key in GenericName Comment Keywords; do
                grep -q "^$key\[$language\]=." "$file" || fail "$file has no ${key}[$language]"
            done
        else
            for element in summary p caption; do
                grep -q "<$element xml:lang=\"$language\">" "$file" || fail "$file has no <$element> in $language"
            done
        fi
    done
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
