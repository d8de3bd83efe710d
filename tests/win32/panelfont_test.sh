#!/usr/bin/env bash
# The panel's text grows with the scale: the font the window gives its first button, with the
# caption's ink measured by captionink.exe at 96, 120, 144, 192 and 288 dpi (the user's LogPixels
# in the Wine prefix, read by each program at its start). At 96 dpi it is the designed bitmap
# face, whose pictures the panel is pinned to; at each other dpi the ink is dpi/96 times 96 dpi's
# in width and in height, within 12 % (a pixel's rounding and the faces' own proportions).
#
# Usage: panelfont_test.sh WINE64 PREFIX CAPTIONINK
# Needs: Xvfb, xdotool. The prefix is the build's own, made ready by scripts/wine-desktop.sh.
# FONT_TIME_LIMIT (default 100) bounds the run in an idle machine's seconds (scripts/loadclock.sh).

# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
WINE=$1 PROBE=$3
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
needtools Xvfb xdotool setsid
boundtime "${FONT_TIME_LIMIT:-100}" "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/panelfont.XXXXXX")
KEY='HKCU\Control Panel\Desktop'
# The prefix as it was: without a LogPixels of the user's, at 96 dpi.
cleanup() {
    "$WINE" reg delete "$KEY" /v LogPixels /f >/dev/null 2>&1
    endsession
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# within GOT EXPECTED: whether GOT is within 12 % of EXPECTED (both whole numbers, EXPECTED in
# hundredths).
within() { (($1 * 100 * 100 >= $2 * 88 && $1 * 100 * 100 <= $2 * 112)); }

base_width=0 base_height=0
startxvfb
for dpi in 96 120 144 192 288; do
    "$WINE" reg add "$KEY" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || { fail "could not set $dpi dpi"; continue; }
    line=$("$WINE" "$PROBE" 2>"$WORK/probe.log" | tr -d '\r')
    IFS='|' read -r got face truetype width height <<<"$line"
    echo "info: at $dpi dpi '$line' (dpi|face|TrueType|ink width|ink height)"
    if [[ "$got" != "$dpi" || -z "${height:-}" ]]; then
        fail "at $dpi dpi the probe said '$line' $(head -c 300 "$WORK/probe.log")"
        continue
    fi
    if [[ $dpi == 96 ]]; then
        base_width=$width base_height=$height
        if [[ "$face" == "MS Sans Serif" && $truetype == 0 ]]; then
            pass "at 96 dpi the designed bitmap face, ink ${width}x$height"
        else
            fail "at 96 dpi '$face' (TrueType $truetype), not the bitmap MS Sans Serif"
        fi
        continue
    fi
    ratio=$((dpi * 100 / 96))
    if ((base_width == 0)); then
        fail "at $dpi dpi nothing to compare with: no ink at 96 dpi"
    elif within "$width" $((base_width * ratio)) && within "$height" $((base_height * ratio)); then
        pass "at $dpi dpi the caption's ink ${width}x$height in $face, $ratio % of 96 dpi's ${base_width}x$base_height"
    else
        fail "at $dpi dpi the caption's ink ${width}x$height in $face, not $ratio % of 96 dpi's ${base_width}x$base_height"
    fi
done
finish
