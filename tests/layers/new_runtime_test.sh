#!/usr/bin/env bash
# A run time added as a folder of its own under ui/ is held to the layers with
# no edit of the check: in a copy of the tree, a new folder may include its
# toolkit, and is refused to the windows and to the other run times.
#   new_runtime_test.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
check=$(cd "$(dirname "$0")" && pwd)/include_direction.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in game net ui app tests bench tools; do
    cp -r "$1/$folder" "$scratch/"
done
cd "$scratch"

mkdir ui/kiosk
printf '#pragma once\n#include <kiosk/toolkit.h>\n#include "ui/forms/form_window.h"\n' >ui/kiosk/kiosk_form.h
bash "$check" . >/dev/null || fail "a new run time including its toolkit and the form library was refused"

printf '#pragma once\n#include "ui/kiosk/kiosk_form.h"\n' >ui/windows/leaks_a_runtime.h
if out=$(bash "$check" . 2>&1); then
    fail "the windows included the new run time unseen"
fi
[[ $out == *"ui/windows/leaks_a_runtime.h includes \"ui/kiosk/kiosk_form.h\""* ]] || fail "not the windows' include: $out"
rm ui/windows/leaks_a_runtime.h

printf '#include "ui/qt/text.h"\n' >ui/kiosk/borrows.cpp
if out=$(bash "$check" . 2>&1); then
    fail "the new run time included another run time unseen"
fi
[[ $out == *"ui/kiosk/borrows.cpp includes \"ui/qt/text.h\""* ]] || fail "not the run times' include: $out"
echo "a new run-time folder is held to the layers"
