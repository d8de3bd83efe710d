#!/usr/bin/env bash
# Makes the README's screenshot from real clicks on the real program under its own Xvfb:
# six points, the control polygon, the degree-3 curve, and a point dragged with the button
# still held, so that the black curve and the green and red traces show.
#
# Usage: screenshot.sh /path/to/uniform-bsplines OUTPUT.png
# Needs: Xvfb, xdotool, ImageMagick (import, convert).

set -u

APP=${1:-}
OUT=${2:-}
if [[ -z "$APP" || ! -x "$APP" || -z "$OUT" ]]; then
    echo "screenshot: usage: $0 /path/to/uniform-bsplines OUTPUT.png" >&2
    exit 2
fi

DIE_PREFIX=screenshot
# shellcheck source-path=SCRIPTDIR
# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
needtools Xvfb xdotool import convert setsid
boundtime 60 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/screenshot_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

startxvfb
startapp "$APP"
sleep 1

# Points on the drawing area (window coordinates), then the panel's buttons at their
# designed places: the panel starts at x 465.
for p in "45 370" "85 120" "200 45" "255 265" "370 80" "430 360"; do
    # shellcheck disable=SC2086
    clickat $p
done
clickat 529 36   # Control polygon
# The degree box starts at "3": the curve is of degree 3 without typing.
clickat 529 208  # Draw B-spline
alive "while the curve was drawn"

# The fourth point, pressed and dragged down and left; the button stays held for the shot.
xdotool mousemove --window "$WID" 255 265 || die "xdotool mousemove failed"
sleep 0.2
xdotool mousedown 1 || die "xdotool mousedown failed"
sleep 0.3
for p in "245 290" "232 315" "222 335"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$WID" $p || die "xdotool mousemove failed"
    sleep 0.2
done
sleep 0.5
alive "during the drag"

# The drag's colours must all be there: a slow program may paint late.
colours="0000FF FF0000 008000 000000"
crop="$WORK/window.png"
for _ in 1 2 3 4 5 6; do
    shoot "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$crop" || die "convert could not crop"
    seen=$(convert "$crop" -unique-colors -depth 8 txt:- | grep -oE '#[0-9A-F]{6}' | tr -d '#')
    missing=""
    for c in $colours; do
        grep -qx "$c" <<<"$seen" || missing+=" #$c"
    done
    [[ -z "$missing" ]] && break
    sleep 0.5
done
xdotool mouseup 1
[[ -z "$missing" ]] || die "the window never showed the colours$missing"

# A small palette file: the picture has few colours, and +dither keeps the pure ones pure.
mkdir -p "$(dirname "$OUT")"
convert "$crop" +dither -colors 32 -strip "PNG8:$OUT" || die "convert could not write $OUT"
echo "screenshot: wrote $OUT ($(stat -c %s "$OUT") bytes, ${WIDTH}x${HEIGHT})"
