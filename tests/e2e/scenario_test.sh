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
# E2E_KEEP_SHOT=/some/prefix keeps the pictures of a failed run; E2E_TIME_LIMIT (default 120).
# Needs: Xvfb, xdotool, ImageMagick (import, convert, compare). No network.

# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools Xvfb xdotool import convert compare timeout setsid
boundtime "${E2E_TIME_LIMIT:-120}" "$0" "$@"

PINS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/scenario" && pwd)"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/scenario_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

FAILS=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

startxvfb
startapp "${EMULATOR[@]}" "$APP"
# The client area inside the X window: Wine without a window manager draws its own frame around
# it, of equal width left, right and below; Qt's X window is the client area itself.
OX=$(((WIDTH - 592) / 2))
OY=$((HEIGHT - 435 - OX))
echo "info: window $WID at ($X,$Y) size ${WIDTH}x${HEIGHT}, client area at +$OX+$OY"
if [[ $OX -ge 0 && $OY -ge 0 && $((WIDTH - 2 * OX)) -eq 592 ]]; then
    pass "client area 592x435 inside the window"
else
    fail "window ${WIDTH}x${HEIGHT} holds no 592x435 client area"
fi
sleep 1

# to x y: the pointer over the client area's (x, y), in screen coordinates, which may lie
# outside the window (xdotool refuses negative window coordinates).
to() {
    xdotool mousemove $((X + OX + $1)) $((Y + OY + $2)) || die "xdotool mousemove failed"
    sleep 0.2
}
click() { to "$1" "$2"; xdotool click 1 || die "xdotool click failed"; sleep 0.3; }
key() { xdotool key "$@" || die "xdotool key failed"; sleep 0.3; }
# press CAPTION: a click at the middle of the button, from its designed rectangle on the panel
# at x 465.
declare -A BUTTON=(
    ["Control polygon"]="14 24 100 25" ["Clear all"]="16 392 97 25" ["Close polygon"]="14 48 100 25"
    ["Clear last point"]="14 72 100 25" ["Draw B-spline"]="16 192 97 33" ["Clear first point"]="14 96 100 25"
    ["Clear point"]="8 248 65 25" ["Undo clear point"]="16 280 89 25"
)
press() {
    local l t w h
    read -r l t w h <<<"${BUTTON[$1]}"
    click $((465 + l + w / 2)) $((t + h / 2))
}

# step NAME: the drawing area's picture after the steps so far, against the Linux program's.
# A slow program may paint late: a picture that differs is taken again, a few times.
step() {
    local name=$1 differ=""
    xdotool mousemove 0 0
    alive "before step '$name'"
    for _ in 1 2 3 4 5 6; do
        sleep 0.5
        shoot "$WORK/screen.png"
        convert "$WORK/screen.png" -crop "465x435+$((X + OX))+$((Y + OY))" +repage -type TrueColor "$WORK/$name.png" \
            || die "convert could not crop"
        if [[ -n "${SCENARIO_PIN:-}" ]]; then
            cp "$WORK/$name.png" "$PINS/$name.png" && echo "info: pinned $name" && return
        fi
        differ=$(compare -metric AE "$PINS/$name.png" "$WORK/$name.png" null: 2>&1)
        [[ "$differ" == 0 ]] && break
    done
    if [[ "$differ" == 0 ]]; then
        pass "after '$name' the drawing area equals the Linux program's, pixel for pixel"
    else
        fail "after '$name' $differ pixels of the drawing area differ from the Linux program's"
        [[ -n "${E2E_KEEP_SHOT:-}" ]] && cp "$WORK/$name.png" "$E2E_KEEP_SHOT.$name.png"
    fi
}

# tooltip CAPTION EXPECTED: hovering the button shows its hint (EXPECTED "shown") or none: the
# screen below the button changes, or stays as it was.
tooltip() {
    local l t w h region differ
    read -r l t w h <<<"${BUTTON[$1]}"
    region="240x40+$((X + OX + 465 + l - 60))+$((Y + OY + t + h + 2))"
    xdotool mousemove 0 0
    sleep 0.8
    shoot "$WORK/before.png"
    to $((465 + l + w / 2)) $((t + h / 2))
    sleep 1.8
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

PX=(60 300 180 400 250)
PY=(60 80 300 250 380)
for i in 0 1 2 3 4; do
    click "${PX[$i]}" "${PY[$i]}"
done
step points
press "Control polygon"
step polygon
press "Draw B-spline"
step curve

# A drag of the second point, out of the window to its left, released there.
to 300 80
xdotool mousedown 1
sleep 0.3
for p in "320 130" "250 200" "100 260" "-60 300"; do
    # shellcheck disable=SC2086
    to $p
    sleep 0.2
done
xdotool mouseup 1
sleep 0.3
step drag

# The degree: "9" with five points is clamped to order 5, and the box rewritten to "4".
click $((465 + 104)) 154
key End shift+Home
xdotool type --delay 100 9
sleep 0.3
press "Draw B-spline"
step degree

# Deleting the point box's digit leaves an empty text: the error box, dismissed with Return.
click $((465 + 96)) 258
key End BackSpace
ERRWID=""
for _ in $(seq 1 25); do
    ERRWID=$(xdotool search --onlyvisible --name '^uniform-bsplines$' 2>/dev/null | head -n 1)
    [[ -n "$ERRWID" ]] && break
    sleep 0.2
done
if [[ -n "$ERRWID" ]]; then
    pass "an empty point box shows the error box 'uniform-bsplines'"
    key Return
    sleep 0.5
    if xdotool search --onlyvisible --name '^uniform-bsplines$' >/dev/null 2>&1; then
        fail "Return did not close the error box"
        xdotool windowclose "$ERRWID" 2>/dev/null
    else
        pass "Return closes the error box"
    fi
else
    fail "no error box for an empty point box"
fi
click $((465 + 96)) 258
key End
xdotool type --delay 100 2
sleep 0.3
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

alive "at the end"
if [[ $FAILS -ne 0 ]]; then
    echo "FAIL: $FAILS check(s) failed"
    exit 1
fi
echo "PASS: all checks passed"
exit 0
