#!/usr/bin/env bash
# End-to-end test of a whole session with the real program under its own Xvfb server, read back
# from screenshots: five points, "Control polygon", "Draw B-spline", a drag that leaves the
# window, a degree clamped and written back, an error box dismissed with Return, and the point
# commands. After each step the drawing area must equal, pixel for pixel, the picture the Linux
# program shows after the same steps (tests/data/scenario/STEP.png), so the Windows program run
# under Wine is held to the Linux one. Every button is clicked at its designed place, and the
# buttons with hints show a tooltip when hovered, those without none.
#
# Usage: scenario_test.sh [EMULATOR [ARG...]] /path/to/program
# The words before the program start it: "env WINEPREFIX=... wine64" for the Windows program.
# SCENARIO_PIN=1 writes the pictures instead of comparing (run it on the Linux program);
# E2E_KEEP_SHOT=/some/prefix keeps the pictures of a failed run; E2E_TIME_LIMIT (default 120) bounds
# the run in seconds of an idle machine's time (scripts/loadclock.sh), and TEST_TIME_SCALE
# multiplies it and every wait's limit.
# SCENARIO_DPIS="120 144 192" (Wine only) runs the first steps again at each of those dpi, set as
# the user's LogPixels in the prefix's registry: the window must grow by dpi/96 and show every
# picture pixel as a whole block of K x K screen pixels, K = max(1, floor(dpi / 96)), the drawing
# area holding accordingly more picture pixels at 125 and 150 %, white past the pinned picture and
# past the last whole block; clicks go to the last screen pixel of the intended picture pixel's
# block, so a window that mapped them otherwise would put the points elsewhere.
# SCENARIO_PANEL=DIR (Wine only) holds the panel as drawn at 96 dpi, at the start and after the
# degree is written back, against DIR/panel-STEP.png; SCENARIO_PIN_PANEL=1 writes those.
# Needs: Xvfb, xdotool, ImageMagick (import, convert, compare, identify), perl. No network.

# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools Xvfb xdotool import convert compare identify perl setsid
boundtime "${E2E_TIME_LIMIT:-120}" "$0" "$@"

PINS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/scenario" && pwd)"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/scenario_bsplines.XXXXXX")
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# The run's dpi; the window lays itself out at dpi/96 of its design, rounding half away from zero,
# and shows each picture pixel as K x K screen pixels.
DPI=96
K=1
sc() { echo $((($1 * DPI + 48) / 96)); }
# last P: the last client pixel of the screen block that shows the picture's pixel P (negative
# too), so that a click there lands on P only if the window maps positions as it paints.
last() { echo $((($1 + 1) * K - 1)); }

# enlarge PICTURE WIDTH HEIGHT OUT: the picture as the window shows it at the run's dpi, WIDTH x
# HEIGHT screen pixels, each showing the picture's pixel (floor(x / K), floor(y / K)), white
# where that is past the pinned picture or past the last whole block.
enlarge() {
    local size
    size=$(identify -format '%wx%h' "$1") || die "identify could not read $1"
    convert "$1" -depth 8 rgb:- | perl -e '
        my ($w, $h, $k, $sw, $sh) = @ARGV;
        local $/;
        my $in = <STDIN>;
        my ($pw, $ph) = (int($sw / $k), int($sh / $k));
        my $white = "\xff\xff\xff";
        my @cols = map { my $p = int($_ / $k); $p < $w && $p < $pw ? $p : -1 } 0 .. $sw - 1;
        for my $sy (0 .. $sh - 1) {
            my $p = int($sy / $k);
            if ($p >= $h || $p >= $ph) {
                print $white x $sw;
                next;
            }
            my $row = substr($in, $p * $w * 3, $w * 3);
            print map { $_ < 0 ? $white : substr($row, $_ * 3, 3) } @cols;
        }' "${size%x*}" "${size#*x}" "$K" "$2" "$3" |
        convert -size "$2x$3" -depth 8 rgb:- -type TrueColor "$4" || die "convert could not enlarge $1"
}

# launch: starts the program and finds its client area, at the run's dpi: CW x CH, its drawing
# area PANELX wide left of the panel.
launch() {
    startapp "${EMULATOR[@]}" "$APP"
    CW=$(sc 592) CH=$(sc 435)
    PANELX=$((CW - $(sc 127)))
    # The client area inside the X window: Wine without a window manager draws its own frame
    # around it, of equal width left, right and below; Qt's X window is the client area itself.
    OX=$(((WIDTH - CW) / 2))
    OY=$((HEIGHT - CH - OX))
    echo "info: at $DPI dpi window $WID at ($X,$Y) size ${WIDTH}x${HEIGHT}, client area at +$OX+$OY"
    if [[ $OX -ge 0 && $OY -ge 0 && $((WIDTH - 2 * OX)) -eq $CW ]]; then
        pass "at $DPI dpi a client area of ${CW}x${CH} inside the window"
    else
        fail "at $DPI dpi the window ${WIDTH}x${HEIGHT} holds no ${CW}x${CH} client area"
    fi
    pause 1
}

# quit: ends the program and waits until it is gone.
quit() {
    kill -- "-$APP_PID" 2>/dev/null || kill "$APP_PID" 2>/dev/null
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}

# setdpi DPI: the user's dpi in the Wine prefix, read by every program started after it; 96
# removes it, as the prefix was.
setdpi() {
    local key='HKCU\Control Panel\Desktop'
    if [[ $1 == 96 ]]; then
        "${EMULATOR[@]}" reg delete "$key" /v LogPixels /f >/dev/null 2>&1
    else
        "${EMULATOR[@]}" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null || die "could not set $1 dpi"
    fi
    DPI=$1
    K=$((DPI >= 96 ? DPI / 96 : 1))
}
cleanup() {
    [[ -n "${SCENARIO_DPIS:-}" && $DPI != 96 ]] && quit && setdpi 96
    endsession
}
trap cleanup EXIT

# Room for the window at 200 %.
[[ -n "${SCENARIO_DPIS:-}" ]] && XVFB_SCREEN=${XVFB_SCREEN:-1600x1200x24}
startxvfb
launch

# toclient X Y: the pointer over the client area's pixel (X, Y), in screen coordinates, which may
# lie outside the window (xdotool refuses negative window coordinates).
toclient() {
    xdotool mousemove $((X + OX + $1)) $((Y + OY + $2)) || die "xdotool mousemove failed"
    pause 0.2
}
# to X Y: the pointer over the picture's pixel (X, Y).
to() { toclient "$(last "$1")" "$(last "$2")"; }
click() { to "$1" "$2"; xdotool click 1 || die "xdotool click failed"; pause 0.3; }
# clickpanel X Y: a click at the panel's designed (X, Y).
clickpanel() {
    toclient $((PANELX + $(sc "$1"))) "$(sc "$2")"
    xdotool click 1 || die "xdotool click failed"
    pause 0.3
}
key() { xdotool key "$@" || die "xdotool key failed"; pause 0.3; }
# press CAPTION: a click at the middle of the button, from its designed rectangle on the panel.
declare -A BUTTON=(
    ["Control polygon"]="14 24 100 25" ["Clear all"]="16 392 97 25" ["Close polygon"]="14 48 100 25"
    ["Clear last point"]="14 72 100 25" ["Draw B-spline"]="16 192 97 33" ["Clear first point"]="14 96 100 25"
    ["Clear point"]="8 248 65 25" ["Undo clear point"]="16 280 89 25"
)
press() {
    local l t w h
    read -r l t w h <<<"${BUTTON[$1]}"
    clickpanel $((l + w / 2)) $((t + h / 2))
}

# matches PIN GEOMETRY OUT PINNING WHAT: the screen's GEOMETRY (WxH+X+Y) cropped into OUT equals
# PIN pixel for pixel, or with PINNING set is written to PIN. A slow program may paint late: a
# picture that differs is taken again, for 3 s of an idle machine's time and at least six times.
matches() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local differ="" tries=0 clock
    xdotool mousemove 0 0
    clockstart clock
    while :; do
        pause 0.5
        shoot "$WORK/screen.png"
        convert "$WORK/screen.png" -crop "$2" +repage -type TrueColor "$3" || die "convert could not crop"
        if [[ -n "$4" ]]; then
            cp "$3" "$1" && echo "info: pinned $1" && return
        fi
        differ=$(compare -metric AE "$1" "$3" null: 2>&1)
        [[ "$differ" == 0 ]] && break
        # The clock ticks at every try, so that it follows the load.
        ((++tries))
        clockpast clock 3 && ((tries >= 6)) && break
    done
    if [[ "$differ" == 0 ]]; then
        pass "$5 equals its picture, pixel for pixel"
    else
        fail "$5: $differ pixels differ from its picture"
        [[ -n "${E2E_KEEP_SHOT:-}" ]] && cp "$3" "$E2E_KEEP_SHOT.$(basename "$3")"
    fi
}

# step NAME: the drawing area's picture after the steps so far, against the Linux program's,
# enlarged as the window shows it at the run's dpi (at 96 dpi the picture itself).
step() {
    local pin="$PINS/$1.png"
    alive "before step '$1'"
    if [[ $DPI != 96 && -z "${SCENARIO_PIN:-}" ]]; then
        pin="$WORK/$1.$DPI.pin.png"
        enlarge "$PINS/$1.png" "$PANELX" "$CH" "$pin"
    fi
    matches "$pin" "${PANELX}x$CH+$((X + OX))+$((Y + OY))" "$WORK/$DPI.$1.png" "${SCENARIO_PIN:-}" \
        "at $DPI dpi after '$1' the drawing area, as the Linux program's,"
}

# panel NAME: the panel as drawn, its bevel, captions, boxes' texts and focus frame, against the
# pinned DIR/panel-NAME.png of SCENARIO_PANEL.
panel() {
    [[ -n "${SCENARIO_PANEL:-}" ]] || return 0
    matches "$SCENARIO_PANEL/panel-$1.png" "127x435+$((X + OX + PANELX))+$((Y + OY))" "$WORK/panel-$1.png" \
        "${SCENARIO_PIN_PANEL:-}" "the panel ($1)"
}

# tooltip CAPTION EXPECTED: hovering the button shows its hint (EXPECTED "shown") or none: the
# screen below the button changes, or stays as it was.
tooltip() {
    local l t w h region differ
    read -r l t w h <<<"${BUTTON[$1]}"
    region="240x40+$((X + OX + PANELX + l - 60))+$((Y + OY + t + h + 2))"
    xdotool mousemove 0 0
    pause 0.8
    shoot "$WORK/before.png"
    toclient $((PANELX + l + w / 2)) $((t + h / 2))
    pause 1.8
    shoot "$WORK/after.png"
    convert "$WORK/before.png" -crop "$region" +repage "$WORK/before.crop.png" || die "convert could not crop"
    convert "$WORK/after.png" -crop "$region" +repage "$WORK/after.crop.png" || die "convert could not crop"
    differ=$(compare -metric AE "$WORK/before.crop.png" "$WORK/after.crop.png" null: 2>&1)
    if [[ "$2" == shown && "$differ" != 0 ]]; then
        pass "hovering '$1' shows its hint"
    elif [[ "$2" == none && "$differ" == 0 ]]; then
        pass "hovering '$1' shows no hint"
    else
        fail "hovering '$1': hint expected $2, $differ pixels below the button changed"
    fi
}

# drawing: five points, the polygon, the curve, and a drag of the second point out of the window
# to its left, released there.
drawing() {
    local px=(60 300 180 400 250) py=(60 80 300 250 380) i p
    for i in 0 1 2 3 4; do
        click "${px[$i]}" "${py[$i]}"
    done
    step points
    press "Control polygon"
    step polygon
    press "Draw B-spline"
    step curve
    to 300 80
    xdotool mousedown 1
    pause 0.3
    for p in "320 130" "250 200" "100 260" "-60 300"; do
        # shellcheck disable=SC2086
        to $p
        pause 0.2
    done
    xdotool mouseup 1
    pause 0.3
    step drag
}

panel start
drawing

# The degree: "9" with five points is clamped to order 5, and the box rewritten to "4".
clickpanel 104 154
key End shift+Home
xdotool type --delay 100 9
pause 0.3
press "Draw B-spline"
step degree
panel degree

# Deleting the point box's digit leaves an empty text: the error box, dismissed with Return.
clickpanel 96 258
key End BackSpace
ERRWID=""
# errorbox: whether the error box shows, its window then in ERRWID; noerrorbox: whether it is gone.
errorbox() {
    local wid
    wid=$(xdotool search --onlyvisible --name '^uniform-bsplines$' 2>/dev/null | head -n 1)
    [[ -n "$wid" ]] && ERRWID=$wid
}
noerrorbox() { ! errorbox; }
waitfor 5 errorbox
if [[ -n "$ERRWID" ]]; then
    pass "an empty point box shows the error box 'uniform-bsplines'"
    key Return
    if ! waitfor 5 noerrorbox; then
        fail "Return did not close the error box"
        xdotool windowclose "$ERRWID" 2>/dev/null
    else
        pass "Return closes the error box"
    fi
else
    fail "no error box for an empty point box"
fi
# The focus is back on the point box, where it was before the error box.
key End
xdotool type --delay 100 2
pause 0.3
step error

for command in "Clear point" "Close polygon" "Clear last point" "Clear first point" "Undo clear point" "Control polygon"; do
    press "$command"
done
step commands
press "Clear all"
step cleared

for caption in "Control polygon" "Clear all" "Close polygon" "Clear last point"; do
    tooltip "$caption" shown
done
for caption in "Draw B-spline" "Clear point"; do
    tooltip "$caption" none
done

# The drawing again at each other dpi, in a program started anew, as Wine reads its dpi at start.
for dpi in ${SCENARIO_DPIS:-}; do
    alive "at the end of $DPI dpi"
    quit
    setdpi "$dpi"
    launch
    drawing
done

alive "at the end"
finish
