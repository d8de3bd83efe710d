#!/usr/bin/env bash
# End-to-end test of the curve's sound where there is no sound device, with the real program
# under its own Xvfb: five points clicked, Tab to the drawing area, H pressed through the X
# server's test extension. The program must say it has no sound device in its status message over
# the drawing area's bottom left corner (read back from the screen), keep the picture as it was,
# and go on: Tab takes the message away and leaves the picture exactly as the mouse's session
# pins it, Shift+H shows the message again, and a click after it still places a point.
#
# Usage: sound_test.sh [EMULATOR [ARG...]] /path/to/program
# The words before the program start it: "env WINEPREFIX=... wine64" for the Windows program,
# whose sound drivers the caller turns off (WINEDLLOVERRIDES). The Linux program gets a sound
# server address where none listens.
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
WORK=$(mktemp -d "${TMPDIR:-/tmp}/sound_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# No sound server for the Qt program: PulseAudio's and PipeWire's clients find none here.
export PULSE_SERVER="unix:$WORK/no-sound-server"
export PIPEWIRE_REMOTE="$WORK/no-sound-server"

startxvfb
startapp "${EMULATOR[@]}" "$APP"
CW=592 CH=435 PANELX=465
# Wine without a window manager draws its own frame around the client area, of equal width left,
# right and below; Qt's X window is the client area itself.
OX=$(((WIDTH - CW) / 2))
OY=$((HEIGHT - CH - OX))
AREA="${PANELX}x$CH+$((X + OX))+$((Y + OY))"
xdotool mousemove $((X + OX + PANELX + 60)) $((Y + OY + CH - 8))
xdotool windowfocus "$WID" 2>/dev/null
pause 1

keys() { xdotool key --delay 40 "$@" || die "xdotool key failed"; pause 0.3; }
click() {
    xdotool mousemove $((X + OX + $1)) $((Y + OY + $2)) || die "xdotool mousemove failed"
    pause 0.2
    xdotool click 1 || die "xdotool click failed"
    pause 0.3
}
times() { local i; for ((i = 0; i < $1; i++)); do echo "$2"; done; }

# shot FILE: the drawing area as shown now.
shot() {
    pause 0.5
    shoot "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "$AREA" +repage -type TrueColor "$1" || die "convert could not crop"
}
# statuspixels FILE: how many pixels of the status message's pale yellow the area's bottom left
# corner shows.
statuspixels() {
    convert "$1" -crop "$((PANELX / 2 + 150))x40+0+$((CH - 40))" +repage -fill black +opaque "#FFFFE1" \
        -fill white -opaque "#FFFFE1" -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}
# waitstatus WANT: the area shot again until the message shows (WANT=shown) or not (hidden),
# for 3 s of an idle machine's time and six tries at least; sets SHOWN to its pixels.
SHOWN=0
waitstatus() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local tries=0 clock
    clockstart clock
    while :; do
        shot "$WORK/area.png"
        SHOWN=$(statuspixels "$WORK/area.png")
        [[ "$1" == shown && "$SHOWN" -gt 200 ]] && return
        [[ "$1" == hidden && "$SHOWN" == 0 ]] && return
        ((++tries))
        clockpast clock 3 && ((tries >= 6)) && return
    done
}

px=(60 300 180 400 250) py=(60 80 300 250 380)
for i in 0 1 2 3 4; do
    click "${px[$i]}" "${py[$i]}"
done

# Tab from the panel's last control, where the clicks left the focus, to the drawing area.
keys $(times 10 Tab)
keys h
alive "after H"
waitstatus shown
if [[ "$SHOWN" -gt 200 ]]; then
    pass "H without a sound device shows the status message over the area ($SHOWN pixels)"
else
    fail "H without a sound device shows no status message"
fi

# Tab away: the key takes the message away, and the picture is the mouse's, pixel for pixel.
keys Tab
waitstatus hidden
DIFFER=$(compare -metric AE "$PINS/points.png" "$WORK/area.png" null: 2>&1)
if [[ "$DIFFER" == 0 ]]; then
    pass "the next key takes the message away, and the picture is as the clicks drew it"
else
    fail "after the next key $DIFFER pixels differ from the clicks' picture ($SHOWN of the message's)"
fi

keys shift+Tab shift+h
alive "after Shift+H"
waitstatus shown
if [[ "$SHOWN" -gt 200 ]]; then
    pass "Shift+H without a sound device shows the message again"
else
    fail "Shift+H without a sound device shows no message"
fi

# Still answering: a click places a sixth point, whose marker shows.
click 120 200
shot "$WORK/after.png"
marker=$(convert "$WORK/after.png" -format '%[hex:p{120,198}]' info: 2>/dev/null)
if [[ "$marker" == 000000* ]]; then
    pass "after the sound's message a click still places a point"
else
    fail "after the sound's message a click placed no point (#$marker at its marker)"
fi

alive "at the end"
finish
