#!/usr/bin/env bash
# Renders the program's SVG icon as the PNGs of the usual hicolor sizes, into data/icons: the
# window's icon is built from them (so that no SVG plugin is needed) and they are installed
# beside the SVG. Run it after changing the SVG and commit the PNGs: the build needs no converter.
#
# Needs: rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

cd "$(dirname "$0")/.."
svg=data/uniform-bsplines.svg
for size in 16 22 24 32 48 64 128 256; do
    dir=data/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --output "$dir/uniform-bsplines.png" "$svg"
done
