#!/usr/bin/env bash
# Compiles the game's resource script as a MinGW build of Vantrel.exe would,
# links it into a stub executable and reads the resources back from that.
#   windows_resources_test.sh version RESOURCE-SCRIPT EXPECTED-FIELDS
#   windows_resources_test.sh icon RESOURCE-SCRIPT ICON
set -euo pipefail
source "$(dirname "$0")/common.sh"

mode=$1
script=$2
require_tools x86_64-w64-mingw32-windres x86_64-w64-mingw32-gcc wrestool icotool

exe=$scratch/Vantrel.exe
x86_64-w64-mingw32-windres -i "$script" -O coff -o "$scratch/resources.o"
printf 'int main(void) { return 0; }\n' > "$scratch/stub.c"
x86_64-w64-mingw32-gcc -o "$exe" "$scratch/stub.c" "$scratch/resources.o"

# The names and languages of the resources of one type, one a line.
resources_of_type() {
    wrestool -l --type="$1" "$exe" | sed -E 's/^--type=[0-9]+ (--name=[^ ]+ --language=[0-9]+).*/\1/'
}

case $mode in
version)
    expected=$3
    require_tools /usr/bin/python3
    [ "$(resources_of_type 16)" = "--name=1 --language=1033" ] ||
        fail "expected one version record, named 1, in US English; found: $(resources_of_type 16)"
    "$(dirname "$0")/version_record.py" "$exe" > "$scratch/version.txt"
    diff -u "$expected" "$scratch/version.txt" || fail "the version record differs from $expected"
    ;;
icon)
    icon=$3
    [ "$(resources_of_type 14)" = "--name=1 --language=1033" ] ||
        fail "expected one icon group, named 1 so that the shell shows it; found: $(resources_of_type 14)"
    wrestool -x --type=14 --name=1 "$exe" > "$scratch/group.ico"

    expected_listing='--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16
--icon --index=2 --width=16 --height=16 --bit-depth=4 --palette-size=16'
    for ico in "$icon" "$scratch/group.ico"; do
        listing=$(icotool -l "$ico")
        [ "$listing" = "$expected_listing" ] ||
            fail "$ico holds other images than 32 x 32 and 16 x 16 at 4 bits:"$'\n'"$listing"
    done

    mkdir "$scratch/from-ico" "$scratch/from-exe"
    icotool -x -o "$scratch/from-ico" "$icon"
    icotool -x -o "$scratch/from-exe" "$scratch/group.ico"
    for index in 1 2; do
        from_ico=$(find "$scratch/from-ico" -name "*_${index}_*.png")
        from_exe=$(find "$scratch/from-exe" -name "*_${index}_*.png")
        [ -n "$from_ico" ] && [ -n "$from_exe" ] || fail "icotool extracted no image $index"
        cmp "$from_ico" "$from_exe" || fail "image $index of the executable's icon differs from $icon"
    done

    # Each image's bitmap, byte for byte as the .ico stores it: the .ico's
    # 16-byte directory entries give its size and offset, the group's 14-byte
    # entries the number of the icon resource that holds it.
    wrestool -x --raw --type=14 --name=1 "$exe" > "$scratch/group.bin"
    for index in 1 2; do
        read -r size offset < <(od -An -tu4 -j $((6 + 16 * (index - 1) + 8)) -N 8 "$icon")
        dd if="$icon" of="$scratch/ico-$index.dib" bs=1 skip="$offset" count="$size" status=none
        id=$(od -An -tu2 -j $((6 + 14 * (index - 1) + 12)) -N 2 "$scratch/group.bin" | tr -d ' ')
        wrestool -x --raw --type=3 --name="$id" "$exe" > "$scratch/exe-$index.dib"
        cmp "$scratch/ico-$index.dib" "$scratch/exe-$index.dib" || fail "bitmap $index differs from $icon"
    done
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
