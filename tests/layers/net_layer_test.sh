#!/usr/bin/env bash
# Online play is held to its layer: in a copy of the tree, net/ may include the
# game and jsmn's header, and is refused a toolkit, another library and the
# windows; the game may not include net/.
#   net_layer_test.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../support/fail.sh"
check=$(cd "$(dirname "$0")" && pwd)/include_direction.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in game net ui app tests bench tools; do
    cp -r "$1/$folder" "$scratch/"
done
cd "$scratch"
bash "$check" . >/dev/null || fail "the tree as it stands breaks the layers"

refused() {
    local file=$1 include=$2 out
    printf '#include %s\n' "$include" >"$file"
    if out=$(bash "$check" . 2>&1); then
        fail "$file including $include was let through"
    fi
    [[ $out == *"$file includes $include"* ]] || fail "not the include of $file: $out"
    rm "$file"
}
refused net/with_toolkit.cpp '<QtCore/QString>'
refused net/with_library.cpp '<openssl/hmac.h>'
refused net/with_windows.cpp '"ui/windows/main_window.h"'
refused net/with_tests.cpp '"tests/net/support/sitting.h"'
refused game/online.cpp '"net/online_session.h"'
echo "online play stands on the game and the standard library"
