#!/usr/bin/env bash
# End-to-end test of the keyboard alone with the real program under its own Xvfb, read back from
# screenshots: Tab from the first focus reaches the drawing area after the panel's ten controls;
# the arrows and Return place the five points of the mouse's session (scenario_test.sh), Space on
# the buttons draws the polygon and the curve, and after each step, the focus on the panel, the
# drawing area equals the Linux program's picture of the same steps (tests/data/scenario), pixel
# for pixel. With the focus on the area the keyboard pointer shows over the picture, black at its
# pixel, and nowhere else: every other pixel is still the picture's.
#
# Usage: keyboard_test.sh [EMULATOR [ARG...]] /path/to/program
# The words before the program start it: "env WINEPREFIX=... wine64" for the Windows program.
# E2E_TIME_LIMIT (default 150) bounds the run in seconds of an idle machine's time
# (scripts/loadclock.sh), times TEST_TIME_SCALE.
# Needs: Xvfb, xdotool, ImageMagick (import, convert, compare), setsid. No network.

# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools Xvfb xdotool import convert compare setsid
boundtime "${E2E_TIME_LIMIT:-150}" "$0" "$@"

PINS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/scenario" && pwd)"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/keyboard_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

startxvfb
startapp "${EMULATOR[@]}" "$APP"
CW=592 CH=435 PANELX=465
# Wine without a window manager draws its own frame around the client area, of equal width left,
# right and below; Qt's X window is the client area itself.
OX=$(((WIDTH - CW) / 2))
OY=$((HEIGHT - CH - OX))
AREA="${PANELX}x$CH+$((X + OX))+$((Y + OY))"
# The keyboard goes where X's focus is: on the window, as a window manager would put it.
xdotool mousemove $((X + OX + PANELX + 60)) $((Y + OY + CH - 8))
xdotool windowfocus "$WID" 2>/dev/null
pause 1

# keys KEY...: typed as a keyboard types them, through the X server's test extension.
keys() { xdotool key --delay 40 "$@" || die "xdotool key failed"; pause 0.3; }
# times N KEY: KEY N times, one a line.
times() { local i; for ((i = 0; i < $1; i++)); do echo "$2"; done; }
# keysn N KEY: KEY typed N times.
keysn() { local list=(); mapfile -t list < <(times "$1" "$2"); keys "${list[@]}"; }

# area FILE: the drawing area as shown now; a slow program may paint late, so it is taken again
# until it equals the expected PIN, for 3 s of an idle machine's time and six tries at least.
# Sets DIFFER to the number of pixels that differ.
DIFFER=""
area() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local tries=0 clock
    clockstart clock
    while :; do
        pause 0.5
        shoot "$WORK/screen.png"
        convert "$WORK/screen.png" -crop "$AREA" +repage -type TrueColor "$1" || die "convert could not crop"
        DIFFER=$(compare -metric AE "$2" "$1" null: 2>&1)
        [[ "$DIFFER" == 0 ]] && return
        ((++tries))
        clockpast clock 3 && ((tries >= 6)) && return
    done
}
# step NAME: the drawing area, the focus on the panel, equals the picture of the same steps.
step() {
    alive "before step '$1'"
    area "$WORK/$1.png" "$PINS/$1.png"
    if [[ "$DIFFER" == 0 ]]; then
        pass "after '$1' by the keyboard the drawing area equals the mouse's picture, pixel for pixel"
    else
        fail "after '$1' by the keyboard $DIFFER pixels differ from the mouse's picture"
        [[ -n "${E2E_KEEP_SHOT:-}" ]] && cp "$WORK/$1.png" "$E2E_KEEP_SHOT.keyboard.$1.png"
    fi
}

# Tab from the first focus: the tenth press reaches the drawing area, where the pointer shows.
keysn 10 Tab
area "$WORK/focused.png" "$PINS/cleared.png"
if [[ "$DIFFER" != 0 ]]; then
    pass "the tenth Tab puts the focus on the drawing area: the pointer shows ($DIFFER pixels over the picture)"
else
    fail "after ten Tabs no pointer shows on the drawing area"
fi

# The pointer to the top left corner, kept inside the area, then to each point of the session.
keysn 50 shift+Left
keysn 50 shift+Up
AT_X=0 AT_Y=0
# pointto X Y: the arrows from the pointer's pixel to (X, Y), tens with Shift, then ones.
pointto() {
    local dx=$(($1 - AT_X)) dy=$(($2 - AT_Y)) h=Right v=Down list=()
    ((dx < 0)) && h=Left dx=$((-dx))
    ((dy < 0)) && v=Up dy=$((-dy))
    mapfile -t list < <(times $((dx / 10)) "shift+$h"; times $((dx % 10)) "$h"; times $((dy / 10)) "shift+$v"; times $((dy % 10)) "$v")
    ((${#list[@]})) && keys "${list[@]}"
    AT_X=$1 AT_Y=$2
}
px=(60 300 180 400 250) py=(60 80 300 250 380)
for i in 0 1 2 3 4; do
    pointto "${px[$i]}" "${py[$i]}"
    keys Return
done

# With the focus on the area the pointer is there, black at its pixel, and every pixel away
# from it is the picture's.
area "$WORK/pointer.png" "$PINS/points.png"
centre=$(convert "$WORK/pointer.png" -format '%[hex:p{250,380}]' info: 2>/dev/null)
beside=$(convert "$WORK/pointer.png" "$PINS/points.png" -compose difference -composite -fill black \
    -draw "rectangle 240,370 260,390" -format '%[fx:maxima]' info: 2>/dev/null)
if [[ "$centre" == 000000* && "$beside" == 0 ]]; then
    pass "the pointer shows at its pixel (250, 380) with the focus, and the picture everywhere else"
else
    fail "with the focus the pointer's pixel is #$centre, and the picture elsewhere differs (largest $beside)"
fi

# Tab leaves the area for the first control: no pointer, the picture alone.
keys Tab
step points
keys space                    # Control polygon, the focus's control
step polygon
keysn 5 Tab                   # Draw B-spline, five stops on
keys space
step curve

alive "at the end"
finish
