#!/usr/bin/env bash
# The pixel comparison of the committed-picture checks: other bytes for the same
# pixels pass, other pixels fail unless the tolerance covers them.
#   compare_pictures_test.sh COMPARE_PICTURES
set -euo pipefail
compare=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
convert -size 8x6 xc:'rgb(200,100,50)' -fill 'rgb(10,20,30)' -draw 'rectangle 1,1 3,3' PNG32:base.png
convert base.png -define png:compression-level=0 PNG32:stored.png
convert base.png BMP3:base.bmp
convert base.png -fill 'rgb(202,100,50)' -draw 'point 0,0' PNG32:two-off.png
convert two-off.png -fill 'rgb(200,100,53)' -draw 'point 7,5' PNG32:two-and-three-off.png
convert base.png -fill 'rgba(200,100,50,0.5)' -draw 'color 1,1 point' PNG32:translucent.png
convert base.png -flop PNG32:mirrored.png
convert base.png -crop 8x5+0+0 +repage PNG32:shorter.png

# expected | actual | close | few | exit status
while read -r expected actual close few status; do
    actual_status=0
    "$compare" "$expected" "$actual" "$close" "$few" >/dev/null 2>&1 || actual_status=$?
    [ "$actual_status" = "$status" ] || { echo "FAIL: $expected $actual $close $few exits $actual_status, not $status" >&2; exit 1; }
done <<'CASES'
base.png stored.png 0 0 0
base.png base.bmp 0 0 0
base.png two-off.png 0 0 1
base.png two-off.png 2 0 0
base.png two-and-three-off.png 2 0 1
base.png two-and-three-off.png 2 1 0
base.png translucent.png 2 0 1
base.png mirrored.png 2 16 1
base.png shorter.png 255 100 1
base.png missing.png 0 0 1
CASES
echo "PASS: compare_pictures"
