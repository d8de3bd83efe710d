#!/usr/bin/env bash
# The rules every window keeps alike, met through XTest as a user meets them, on the Linux program
# or on the Windows program under Wine:
# - after the editor writes a box, the caret stands at its start: typing on goes in before the
#   written text (with 3 points, "7" in the degree box is written back as "2", and "0" then makes
#   "02", a degree of 2; "7" then Space makes " 2");
# - a left press on the panel's face, on a button or in a box holds the mouse for it, so its
#   release over the drawing area places nothing (and the button is not clicked); a right or
#   middle press holds nothing, so its release over the drawing area places a point there.
#
# Usage: agree_test.sh [EMULATOR [ARG...]] /path/to/program
# The words before the program start it: "env WINEPREFIX=... wine64" for the Windows program.
# Needs: Xvfb, xdotool, ImageMagick (import, convert), setsid. The run is bounded in an idle
# machine's seconds (scripts/loadclock.sh), times TEST_TIME_SCALE.

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools Xvfb xdotool import convert setsid
boundtime 120 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/agree_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP
# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

startxvfb
startapp "${EMULATOR[@]}" "$APP"
# The client area inside the X window: Wine without a window manager draws its own frame around
# it, of equal width left, right and below; Qt's X window is the client area itself.
CW=592 CH=435 PANELX=$((592 - 127))
OX=$(((WIDTH - CW) / 2))
OY=$((HEIGHT - CH - OX))
pause 1

toclient() {
    xdotool mousemove $((X + OX + $1)) $((Y + OY + $2)) || die "xdotool mousemove failed"
    pause 0.2
}
click() { toclient "$1" "$2"; xdotool click 1 || die "xdotool click failed"; pause 0.3; }
key() { xdotool key "$@" || die "xdotool key failed"; pause 0.3; }
typed() { xdotool type --delay 100 "$1" || die "xdotool type failed"; pause 0.3; }

# The error box, a window named after the program's file.
errorbox() { xdotool search --onlyvisible --name '^uniform-bsplines$' >/dev/null 2>&1; }
# noerror WHAT: no error box comes within a second; one that does is closed with Return.
noerror() {
    if waitfor 1 errorbox; then
        fail "$1: an error box"
        key Return
    else
        pass "$1: no error box"
    fi
}

# inked X Y: whether the 5 x 5 pixels around the client pixel (X, Y) hold any that is not white,
# as a point's marker there does.
inked() {
    shoot "$WORK/screen.png"
    local least
    least=$(convert "$WORK/screen.png" -crop "5x5+$((X + OX + $1 - 2))+$((Y + OY + $2 - 2))" +repage \
        -format '%[fx:minima.intensity]' info:) || die "convert could not read the screen"
    [[ $least != 1 ]]
}

# Three points; the degree box: End, Shift+Home, "7", written back as "2" with the caret at its
# start, then "0" makes "02": End and Backspace leave "0", a degree the editor takes. A caret left
# at the end would have made "20", written back as "2", and then an empty box.
for p in "60 60" "300 80" "180 300"; do
    # shellcheck disable=SC2086
    click $p
done
click $((PANELX + 104)) 154
key End shift+Home
typed 7
typed 0
key End BackSpace
noerror "the degree box after a write-back, '0', End and Backspace"
# "7" then Space: " 2", which the editor takes; at the end the caret would have made "2 ".
key End shift+Home
typed 7
key space
noerror "the degree box after a write-back and Space"
alive "after the caret's steps"

# The presses off the drawing area, each released at a place of its own over it, far from the
# three points; a point left there first says whether "Clear all" ran.
declare -A ORIGIN=(["the panel's face"]="$((PANELX + 64)) 430" ["Clear all"]="$((PANELX + 64)) 404"
    ["the degree box"]="$((PANELX + 104)) 154")
BUTTONNAME=([1]=left [2]=middle [3]=right)
click 420 40
row=0
for origin in "the panel's face" "Clear all" "the degree box"; do
    for b in 1 2 3; do
        # shellcheck disable=SC2086
        toclient ${ORIGIN[$origin]}
        xdotool mousedown "$b" || die "xdotool mousedown failed"
        pause 0.3
        tx=$((60 + 40 * b)) ty=$((140 + 40 * row))
        toclient $((tx - 20)) "$ty"
        toclient "$tx" "$ty"
        xdotool mouseup "$b" || die "xdotool mouseup failed"
        pause 0.5
        xdotool mousemove 0 0
        pause 0.3
        what="a ${BUTTONNAME[$b]} press on $origin released over the drawing area"
        if inked "$tx" "$ty"; then
            [[ $b != 1 ]] && pass "$what places a point" || fail "$what places a point"
        else
            [[ $b == 1 ]] && pass "$what places nothing" || fail "$what places no point"
        fi
        noerror "$what"
    done
    row=$((row + 1))
done
if inked 420 40; then
    pass "'Clear all' pressed and released off it clears nothing"
else
    fail "'Clear all' pressed and released off it cleared the points"
fi

alive "at the end"
finish
