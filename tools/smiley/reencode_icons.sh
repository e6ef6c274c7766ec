#!/usr/bin/env bash
# Copies the icons with every PNG written anew by ImageMagick, at another
# compression level, in 8-bit RGBA.   reencode_icons.sh FROM-DIR TO-DIR
set -euo pipefail
from=$1
to=$2
rm -rf "$to"
mkdir -p "$to"
cp "$from/smiley.ico" "$to/"
for png in "$from"/smiley-*.png; do
    convert "$png" -define png:compression-level=1 "PNG32:$to/$(basename "$png")"
    ! cmp -s "$png" "$to/$(basename "$png")" || { echo "ImageMagick wrote the same bytes for $png" >&2; exit 1; }
done
