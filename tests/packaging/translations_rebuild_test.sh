#!/usr/bin/env bash
# A translator's round as the README tells it, on a scratch copy of po/ (the
# rest of the tree linked, never written): after an edit of a catalogue the
# next build makes its tables and its menu entry again, a language added to
# po/LINGUAS is configured and built by a plain build, its catalogue then made
# again after each edit too, and every build leaves nothing to do behind it.
#   translations_rebuild_test.sh CMAKE SOURCE-DIR PYTHON
set -euo pipefail
source "$(dirname "$0")/common.sh"

cmake=$1 source_dir=$2 python=$3
require_tools ninja msginit
tree=$scratch/source build=$scratch/build
mkdir "$tree"
for entry in "$source_dir"/*; do
    [ "$(basename "$entry")" = po ] || ln -s "$entry" "$tree/"
done
cp -R "$source_dir/po" "$tree/po"
chmod -R u+w "$tree/po"

tables=po/catalogues.cpp
desktop=packaging/translated/example.tolmar.Vantrel.desktop

# Gives one text of a catalogue a translation, as a translation platform would.
translate() {
    "$python" - "$tree/po/$1.po" "$2" "$3" <<'EOF'
import sys

import polib

path, english, translated = sys.argv[1:]
catalogue = polib.pofile(path)
entry = catalogue.find(english)
if entry is None:
    sys.exit(f"{path} has no {english!r}")
entry.msgstr = translated
catalogue.save(path)
EOF
}

build() {
    "$cmake" --build "$build" --target "$tables" "$desktop" >"$scratch/build.log" 2>&1 ||
        fail "the build failed:"$'\n'"$(cat "$scratch/build.log")"
    local pending
    pending=$(ninja -C "$build" -n "$tables" "$desktop")
    [[ $pending == *"no work to do"* ]] || fail "a second build still has work to do:"$'\n'"$pending"
}

# expect TEXT FILE: the build made FILE (of the build folder) with TEXT in it.
expect() {
    grep -qF -- "$1" "$build/$2" || fail "$2 has no $1 after the build:"$'\n'"$(cat "$scratch/build.log")"
}

"$cmake" -S "$tree" -B "$build" -G Ninja -DVANTREL_BUILD_TESTS=OFF >"$scratch/configure.log" 2>&1 ||
    fail "the configuration failed:"$'\n'"$(cat "$scratch/configure.log")"
build
expect '"Neues Spiel"' "$tables"

translate de "New Game" "Neue Partie"
translate de "Noughts and Crosses" "Drei gewinnt"
build
expect '"Neue Partie"' "$tables"
expect "GenericName[de]=Drei gewinnt" "$desktop"

# A new language, as the README adds one: no configuration by hand.
msginit --no-translator -l sv_SE.UTF-8 -i "$tree/po/vantrel.pot" -o "$tree/po/sv.po" 2>"$scratch/msginit.log" ||
    fail "msginit failed: $(cat "$scratch/msginit.log")"
translate sv "New Game" "Nytt spel"
translate sv "Noughts and Crosses" "Luffarschack"
echo sv >>"$tree/po/LINGUAS"
build
expect '{"sv", texts_sv}' "$tables"
expect '"Nytt spel"' "$tables"
expect "GenericName[sv]=Luffarschack" "$desktop"

translate sv "New Game" "Ny omgång"
build
expect '"Ny omgång"' "$tables"
echo "PASS: the catalogues are made again after each change of po/"
