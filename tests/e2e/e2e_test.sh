#!/usr/bin/env bash
# End-to-end test of the real executable under its own Xvfb server:
# places four points with the mouse and checks their markers on a screenshot, presses
# "Control polygon" and checks the blue polygon on a second one, then presses "Draw B-spline"
# and checks the curve and that every caption is whole on a third.
#
# Under QT_SCALE_FACTOR (default 1; 1 to 4, with a fraction such as 1.5 too) the program draws
# every pixel of its picture as a square of K screen pixels, K the factor's whole part, and its
# panel at the factor: the clicks go to the scaled places, and the screenshots are sampled back
# to the picture's pixels before the same checks.
#
# Usage: e2e_test.sh [EMULATOR [ARG...]] /path/to/uniform-bsplines
# The words before the program start it: an emulator such as qemu-aarch64, for a cross build.
# Needs: Xvfb, xdotool, ImageMagick (import, convert). No network.
# E2E_KEEP_SHOT=/some/prefix keeps the screenshots of a failed run;
# E2E_TIME_LIMIT (seconds of an idle machine's time, scripts/loadclock.sh; default 50) bounds the
# whole run, and TEST_TIME_SCALE multiplies it and every wait's limit.

# Functions here are called through the traps and through checkshot, which shellcheck cannot follow.
# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools Xvfb xdotool import convert timeout setsid
boundtime "${E2E_TIME_LIMIT:-50}" "$0" "$@"

SCALE=${QT_SCALE_FACTOR:-1}
if [[ ! "$SCALE" =~ ^[1-4](\.[0-9]+)?$ ]]; then
    echo "FAIL: QT_SCALE_FACTOR must be a number from 1 to 4 here (got '$SCALE')" >&2
    exit 2
fi
K=${SCALE%%.*}
# scaled LENGTH: a length of the window's design in screen pixels, rounded as Qt rounds it.
scaled() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s + 0.5 }'; }
# span X W: the screen pixels from the designed X to X + W, as Qt rounds both edges.
span() { echo $(($(scaled $(($1 + $2))) - $(scaled "$1"))); }
XVFB_SCREEN="$(scaled 1024)x$(scaled 768)x24"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# --- 1. Our own X server on a free display -------------------------------
startxvfb
echo "info: Xvfb running on $DISPLAY, scale factor $SCALE"

# --- 2. The program and its window ---------------------------------------
startapp "${EMULATOR[@]}" "$APP"
echo "info: window $WID at ($X,$Y) size ${WIDTH}x${HEIGHT}"
if [[ "$WIDTH" == "$(scaled 592)" && "$HEIGHT" == "$(scaled 435)" ]]; then
    pass "window client area is 592x435, times $SCALE"
else
    fail "window client area is ${WIDTH}x${HEIGHT}, expected 592x435 times $SCALE"
fi

# Give the first paint time to land.
pause 1

# --- Pixel reading -----------------------------------------------------
# shootwindow FILE: a screenshot of the window's client area as FILE, in screen pixels, and as
# FILE.program.png in the picture's pixels, one of each square of K x K.
shootwindow() {
    shoot "$WORK/screen.png"
    convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1" || die "convert could not crop"
    convert "$1" -sample "$((WIDTH / K))x$((HEIGHT / K))!" "$1.program.png" || die "convert could not sample"
}
# clickpicture X Y: a left click on the picture's pixel, at its block's top left screen pixel.
# clickpanel X Y: a left click at the designed place X, Y of the window (the panel's part).
clickpicture() { clickscreen $(($1 * K)) $(($2 * K)); }
clickpanel() { clickscreen "$(scaled "$1")" "$(scaled "$2")"; }
clickscreen() {
    xdotool mousemove --window "$WID" "$1" "$2" || die "xdotool mousemove failed"
    pause 0.2
    xdotool click 1 || die "xdotool click failed"
    pause 0.3
}
# Colours of the last regions read, by the program's coordinates "x,y", as RRGGBB.
declare -A COLOR
# readregion FILE x y w h: reads that rectangle of a window screenshot, in the program's
# coordinates, into COLOR.
readregion() {
    local file=$1 rx=$2 ry=$3 w=$4 h=$5 line
    local txt
    txt=$(convert "$file.program.png" -crop "${w}x${h}+${rx}+${ry}" +repage -depth 8 txt:-) \
        || die "convert could not read $file"
    while IFS= read -r line; do
        [[ "$line" =~ ^([0-9]+),([0-9]+):.*#([0-9A-Fa-f]{6}) ]] || continue
        COLOR["$((rx + BASH_REMATCH[1])),$((ry + BASH_REMATCH[2]))"]=${BASH_REMATCH[3]^^}
    done <<<"$txt"
}
pixel() { echo "${COLOR["$1,$2"]:-??????}"; }

RING=("-1 -2" "0 -2" "-2 -1" "1 -1" "-2 0" "1 0" "-1 1" "0 1")
INSIDE=("-1 -1" "0 -1" "-1 0" "0 0")

# checkmarker FILE i ALLOWED: the marker of point i; ring pixels must be black, inside
# pixels white, or, where ALLOWED is given, that colour (the polygon drawn over them).
checkmarker() {
    local file=$1 i=$2 allowed=${3:-} x=${PX[$2]} y=${PY[$2]} bad="" d dx dy c black=0
    COLOR=()
    readregion "$file" $((x - 2)) $((y - 2)) 4 4
    for d in "${RING[@]}"; do
        read -r dx dy <<<"$d"
        c=$(pixel $((x + dx)) $((y + dy)))
        if [[ "$c" == 000000 ]]; then
            black=$((black + 1))
        elif [[ -z "$allowed" || "$c" != "$allowed" ]]; then
            bad+=" ring($((x + dx)),$((y + dy)))=#$c"
        fi
    done
    for d in "${INSIDE[@]}"; do
        read -r dx dy <<<"$d"
        c=$(pixel $((x + dx)) $((y + dy)))
        [[ "$c" == FFFFFF || ( -n "$allowed" && "$c" == "$allowed" ) ]] || bad+=" inside($((x + dx)),$((y + dy)))=#$c"
    done
    # Even with the polygon over it, most of the ring stays black.
    [[ $black -ge 4 ]] || bad+=" only $black of 8 ring pixels black"
    if [[ -z "$bad" ]]; then
        echo "ok"
    else
        echo "$bad"
    fi
}

# hascolour RRGGBB FILE x y: a pixel of that colour within 5x5 of (x,y)? Prints the centre colour.
hascolour() {
    local colour=$1 file=$2 cx=$3 cy=$4 dx dy found=1
    COLOR=()
    readregion "$file" $((cx - 2)) $((cy - 2)) 5 5
    for dy in -2 -1 0 1 2; do
        for dx in -2 -1 0 1 2; do
            [[ "$(pixel $((cx + dx)) $((cy + dy)))" == "$colour" ]] && found=0
        done
    done
    pixel "$cx" "$cy"
    return "$found"
}
hasblue() { hascolour 0000FF "$@"; }
hasred() { hascolour FF0000 "$@"; }

# --- 3. Four points -------------------------------------------------------
# On X, Qt 6.4 gives the window mouse positions in whole logical pixels: at 1.5 a click on a
# device pixel one past a multiple of 3 reaches it as the pixel after it. The points lie on
# device pixels that survive that rounding at the factors tested, 1, 1.5 and 2.
PX=(60 300 180 399)
PY=(60 80 300 251)
for i in 0 1 2 3; do
    clickpicture "${PX[$i]}" "${PY[$i]}"
done
# Move the pointer off the window (at 202,89 times the scale) so it is not in the way.
xdotool mousemove 0 0
pause 0.5
alive "while the points were placed"

# The checks of one screenshot are collected here and printed once, from the last try:
# a slow program may paint late, so a screenshot that fails is taken again, for a while.
LINES=()
BAD=0
ok() { LINES+=("PASS: $*"); }
notok() { LINES+=("FAIL: $*"); BAD=$((BAD + 1)); }
# checkshot FILE FUNCTION: takes screenshots until FUNCTION finds nothing wrong (for at most
# 3 s of an idle machine's time, and at least six), then reports its results.
checkshot() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local file=$1 check=$2 line tries=0 clock
    clockstart clock
    while :; do
        LINES=(); BAD=0
        shootwindow "$file"
        "$check" "$file"
        [[ $BAD -eq 0 ]] && break
        # The clock ticks at every try, so that it follows the load.
        ((++tries))
        clockpast clock 3 && ((tries >= 6)) && break
        pause 0.5
    done
    for line in "${LINES[@]}"; do
        echo "$line"
    done
    FAILS=$((FAILS + BAD))
}

# --- 4a. Markers, before the polygon is drawn ------------------------------
pointschecks() {
    local file=$1 i j r mx my c
    for i in 0 1 2 3; do
        r=$(checkmarker "$file" "$i")
        if [[ "$r" == ok ]]; then
            ok "marker of point $((i + 1)) at (${PX[$i]},${PY[$i]}): black ring, white inside"
        else
            notok "marker of point $((i + 1)) at (${PX[$i]},${PY[$i]}):$r"
        fi
    done
    for i in 0 1 2; do
        j=$((i + 1))
        mx=$(((PX[i] + PX[j]) / 2)); my=$(((PY[i] + PY[j]) / 2))
        if c=$(hasblue "$file" "$mx" "$my"); then
            notok "blue already at the middle ($mx,$my) of segment $((i + 1))->$((j + 1)) before 'Control polygon'"
        else
            ok "no polygon yet at the middle ($mx,$my) of segment $((i + 1))->$((j + 1))"
        fi
    done
}
# The curve of the four points at order 4 (the box's degree 3) is their Bezier curve; these are
# its points at u = 1/4, 1/2 and 3/4, from the Bernstein weights in 64ths.
WEIGHTS=("27 27 9 1" "8 24 24 8" "1 9 27 27")
CX=() CY=()
for w in "${WEIGHTS[@]}"; do
    read -r a b c d <<<"$w"
    CX+=($(((a * PX[0] + b * PX[1] + c * PX[2] + d * PX[3]) / 64)))
    CY+=($(((a * PY[0] + b * PY[1] + c * PY[2] + d * PY[3]) / 64)))
done
nocurvechecks() {
    local file=$1 i c
    for i in 0 1 2; do
        if c=$(hasred "$file" "${CX[$i]}" "${CY[$i]}"); then
            notok "red already at (${CX[$i]},${CY[$i]}) on the curve before 'Draw B-spline'"
        else
            ok "no curve yet at (${CX[$i]},${CY[$i]})"
        fi
    done
}
SHOT1="$WORK/points.png"
checkshot "$SHOT1" pointschecks

# --- 3b. "Control polygon" -------------------------------------------------
# Panel at x 465, button at (14,24) size 100x25 on it.
clickpanel 529 36
xdotool mousemove 0 0
pause 0.5
alive "after 'Control polygon'"

# --- 4b. The polygon, and the markers under it -----------------------------
polygonchecks() {
    local file=$1 i j r mx my c
    for i in 0 1 2; do
        j=$((i + 1))
        mx=$(((PX[i] + PX[j]) / 2)); my=$(((PY[i] + PY[j]) / 2))
        if c=$(hasblue "$file" "$mx" "$my"); then
            ok "blue control polygon at the middle ($mx,$my) of segment $((i + 1))->$((j + 1))"
        else
            notok "no blue (#0000FF) pixel within 5x5 of ($mx,$my), the middle of segment $((i + 1))->$((j + 1)) (centre is #$c)"
        fi
    done
    for i in 0 1 2 3; do
        r=$(checkmarker "$file" "$i" 0000FF)
        if [[ "$r" == ok ]]; then
            ok "marker of point $((i + 1)) still there under the polygon (ring black or blue)"
        else
            notok "marker of point $((i + 1)) at (${PX[$i]},${PY[$i]}) after 'Control polygon':$r"
        fi
    done
    nocurvechecks "$file"
}
SHOT2="$WORK/polygon.png"
checkshot "$SHOT2" polygonchecks

# --- 3c. "Draw B-spline" ---------------------------------------------------
# Button at (16,192) size 97x33 on the panel.
clickpanel 529 208
xdotool mousemove 0 0
pause 0.5
alive "after 'Draw B-spline'"

# --- 4c. The curve where the points put it, and whole captions ----------------
# The panel's captions, by their rectangles in the program's coordinates.
BUTTONS=(
    "Control polygon:479 24 100 25"
    "Close polygon:479 48 100 25"
    "Clear last point:479 72 100 25"
    "Clear first point:479 96 100 25"
    "Draw B-spline:481 192 97 33"
    "Clear point:473 248 65 25"
    "Undo clear point:481 280 89 25"
    "Clear all:481 392 97 25"
)
# inkbox FILE x y w h: "left top right bottom lines" of the text's ink (dark grey pixels) in that
# rectangle of the program's coordinates, in screen pixels from its corner, with the number of
# bands of rows it makes; "none" without ink.
inkbox() {
    local file=$1
    convert "$file" -crop "$(span "$2" "$4")x$(span "$3" "$5")+$(scaled "$2")+$(scaled "$3")" +repage -depth 8 txt:- |
        sed -nE 's/^([0-9]+),([0-9]+): \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4 \5/p' |
        awk '{ hi = $3; lo = $3
               if ($4 > hi) hi = $4; if ($5 > hi) hi = $5; if ($4 < lo) lo = $4; if ($5 < lo) lo = $5
               if (hi < 144 && hi - lo < 24) { ink[$2] = 1; n++
                   if (n == 1 || $1 < l) l = $1; if (n == 1 || $1 > r) r = $1
                   if (n == 1 || $2 < t) t = $2; if (n == 1 || $2 > b) b = $2 } }
             END { if (!n) { print "none"; exit }
                   for (y = t; y <= b; y++) if ((y in ink) && !((y - 1) in ink)) lines++
                   print l, t, r, b, lines }'
}
curvechecks() {
    local file=$1 i c entry caption bx by bw bh sw sh box l t r b lines m
    for i in 0 1 2; do
        if c=$(hasred "$file" "${CX[$i]}" "${CY[$i]}"); then
            ok "red curve at (${CX[$i]},${CY[$i]}), its point at u = $((i + 1))/4"
        else
            notok "no red (#FF0000) pixel within 5x5 of (${CX[$i]},${CY[$i]}), the curve's point at u = $((i + 1))/4 (centre is #$c)"
        fi
    done
    # A caption cut by its button would reach into the frame; a whole one keeps a pixel of the
    # window's (SCALE screen pixels) of face between its ink and the frame on every side.
    m=$(scaled 2)
    for entry in "${BUTTONS[@]}"; do
        caption=${entry%%:*}
        read -r bx by bw bh <<<"${entry#*:}"
        sw=$(span "$bx" "$bw") sh=$(span "$by" "$bh")
        box=$(inkbox "$file" "$bx" "$by" "$bw" "$bh")
        read -r l t r b lines <<<"$box"
        if [[ "$box" != none && $l -ge $m && $t -ge $m && $r -le $((sw - 1 - m)) && $b -le $((sh - 1 - m)) && $lines -eq 1 ]]; then
            ok "caption '$caption' whole inside its button (ink $l..$r x $t..$b of ${sw}x${sh})"
        else
            notok "caption '$caption' not whole inside its button: ink '$box' of ${sw}x${sh}"
        fi
    done
    # The degree label wraps to three lines, all shown below its top and above "Draw B-spline"
    # (a label too low for them cuts the first and the last, as it centres them).
    box=$(inkbox "$file" 473 144 66 48)
    read -r l t r b lines <<<"$box"
    if [[ "$box" != none && $lines -eq 3 && $t -ge $(scaled 1) && $b -lt $(($(scaled 48) - 1)) ]]; then
        ok "label 'Grau of the b-spline curve' shows its three lines whole (ink $l..$r x $t..$b)"
    else
        notok "label 'Grau of the b-spline curve' does not show three whole lines: ink '$box'"
    fi
}
SHOT3="$WORK/curve.png"
checkshot "$SHOT3" curvechecks

if [[ $FAILS -ne 0 ]]; then
    if [[ -n "${E2E_KEEP_SHOT:-}" ]]; then
        cp "$SHOT1" "$E2E_KEEP_SHOT.points.png" && cp "$SHOT2" "$E2E_KEEP_SHOT.polygon.png" \
            && cp "$SHOT3" "$E2E_KEEP_SHOT.curve.png" \
            && echo "info: screenshots kept at $E2E_KEEP_SHOT.{points,polygon,curve}.png"
    fi
    if [[ -s "$WORK/app.log" ]]; then
        echo "--- program output ---"
        cat "$WORK/app.log"
    fi
fi
finish
