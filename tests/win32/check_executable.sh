#!/usr/bin/env bash
# Checks Vantrel.exe as a file: a 64-bit program for the Windows GUI
# subsystem, with no link time stamp (the same sources give the same bytes),
# that imports only DLLs that come with Windows.
#   check_executable.sh OBJDUMP Vantrel.exe
set -euo pipefail

objdump=$1 exe=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

headers=$("$objdump" -p "$exe")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a 64-bit Windows program"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a program for the GUI subsystem"

# The COFF header follows the PE signature, whose offset is at 0x3c; its
# time stamp is the second field after the signature.
pe_offset=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j$((pe_offset + 8)) -N4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "the link time stamp is $stamp, not 0"

mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ ${#dlls[@]} -gt 0 ] || fail "no imported DLL found"
windows_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll msvcrt.dll oleacc.dll oleaut32.dll ole32.dll "
for dll in "${dlls[@]}"; do
    lower=${dll,,}
    [[ "$windows_dlls" == *" $lower "* ]] || fail "imports $dll, which Windows does not have"
done
for needed in user32.dll gdi32.dll; do
    printf '%s\n' "${dlls[@],,}" | grep -qx "$needed" || fail "does not import $needed"
done

echo "Vantrel.exe imports: ${dlls[*]}"
if [ "$failures" -eq 0 ]; then
    echo "1 passed, 0 failed"
else
    echo "0 passed, 1 failed"
    exit 1
fi
