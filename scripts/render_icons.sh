#!/usr/bin/env bash
# Renders data/icons/importacaldrin.svg into the PNG sizes that desktops look for. Run after
# changing the drawing and commit the PNGs (the build does not need ImageMagick).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

icons="$REPO_ROOT/data/icons"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    # /usr/bin/convert: a stand-in of the same name may come first in PATH.
    /usr/bin/convert -background none -density 384 "$icons/importacaldrin.svg" \
        -resize "${size}x${size}" -strip "PNG32:$icons/${size}x${size}/importacaldrin.png"
done
echo "render_icons.sh: PNGs written under $icons"
