#!/usr/bin/env bash
# Checks what a Windows player gets: cmake --install puts Vantrel.exe and its
# read-me in one folder, CPack makes Vantrel-VERSION-win64.zip of that folder,
# and the optimised builds ship the program without its debugging information.
#   package_test.sh BUILD-DIR VERSION CONFIG OBJDUMP CPACK
set -euo pipefail

build=$1 version=$2 config=$3 objdump=$4 cpack=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
exe=$build/Vantrel.exe

cmake --install "$build" --prefix "$work/installed" >/dev/null
[ "$(cd "$work/installed" && find . -type f | sort | tr '\n' ' ')" = "./README.txt ./Vantrel.exe " ] ||
    fail "cmake --install put $(cd "$work/installed" && find . -type f | sort | tr '\n' ' ')"
cmp -s "$exe" "$work/installed/Vantrel.exe" || fail "the installed Vantrel.exe is not the one built"

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
zip=$work/package/Vantrel-$version-win64.zip
if [ -f "$zip" ]; then
    listed=$(cd "$work" && cmake -E tar tf "$zip" | grep -v '/$' | sort | tr '\n' ' ')
    folder=Vantrel-$version-win64
    [ "$listed" = "$folder/README.txt $folder/Vantrel.exe " ] || fail "the zip holds $listed"
    mkdir "$work/unpacked"
    (cd "$work/unpacked" && cmake -E tar xf "$zip")
    cmp -s "$exe" "$work/unpacked/$folder/Vantrel.exe" || fail "the zip's Vantrel.exe is not the one built"
    grep -q "Vantrel $version" "$work/unpacked/$folder/README.txt" || fail "the read-me does not name the version"
else
    fail "cpack made $(ls "$work/package"), not Vantrel-$version-win64.zip"
fi

sections=$("$objdump" -h "$exe")
case $config in
Release | RelWithDebInfo | MinSizeRel)
    ! grep -q '\.debug_' <<<"$sections" || fail "the $config build of Vantrel.exe carries debugging information"
    "$objdump" -h "$exe.debug" 2>/dev/null | grep -q '\.debug_info' || [ "$config" != RelWithDebInfo ] ||
        fail "Vantrel.exe.debug has no debugging information"
    ;;
esac

# The figure the README quotes: whole KB of 1024 bytes, rounded.
bytes=$(stat -c %s "$exe")
echo "Vantrel.exe: $(((bytes + 512) / 1024)) KB ($bytes bytes)"
if [ "$failures" -eq 0 ]; then
    echo "1 passed, 0 failed"
else
    echo "0 passed, 1 failed"
    exit 1
fi
