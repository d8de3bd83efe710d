#!/usr/bin/env bash
# Renders the program's SVG icon as the PNGs of the usual hicolor sizes, into data/icons: the
# window's icon is built from them (so that no SVG plugin is needed) and they are installed
# beside the SVG. Run it after changing the SVG and commit the PNGs: the build needs no converter.
#
# Needs: rsvg-convert (Debian package librsvg2-bin) and icotool (icoutils).
set -euo pipefail

cd "$(dirname "$0")/.."
svg=data/uniform-bsplines.svg
for size in 16 22 24 32 48 64 128 256; do
    dir=data/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --output "$dir/uniform-bsplines.png" "$svg"
done

# The Windows icon from the same PNGs: the sizes Windows asks for, 256 kept as PNG inside the
# .ico, as Windows Vista and later read it. Needs icotool (Debian package icoutils).
ico=()
for size in 16 24 32 48 64 128; do
    ico+=("data/icons/hicolor/${size}x${size}/apps/uniform-bsplines.png")
done
icotool --create --output data/icons/uniform-bsplines.ico "${ico[@]}" \
    --raw data/icons/hicolor/256x256/apps/uniform-bsplines.png
