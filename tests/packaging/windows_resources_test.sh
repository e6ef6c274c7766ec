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

    # wrestool rebuilds an icon file from the group and the images it names:
    # directory and images must be the committed icon's bytes. wrestool 0.32
    # writes as many stray bytes as the group is long after it, so only the
    # icon's own length is compared.
    cmp -n "$(stat -c %s "$icon")" "$icon" "$scratch/group.ico" || fail "the executable's icon differs from $icon"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS: $mode"
