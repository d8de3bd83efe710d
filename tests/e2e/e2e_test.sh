#!/usr/bin/env bash
# End-to-end test of the real executable under its own Xvfb server:
# places three points with the mouse and checks their markers on a screenshot,
# then presses "Control polygon" and checks the blue polygon on a second one.
#
# Usage: e2e_test.sh [EMULATOR [ARG...]] /path/to/uniform-bsplines
# The words before the program start it: an emulator such as qemu-aarch64, for a cross build.
# Needs: Xvfb, xdotool, ImageMagick (import, convert). No network.
# E2E_KEEP_SHOT=/some/prefix keeps the screenshots of a failed run;
# E2E_TIME_LIMIT (seconds, default 50) bounds the whole run.

# Functions here are called through the traps and through checkshot, which shellcheck cannot follow.
# shellcheck disable=SC2317

set -u

APP=${*: -1}
EMULATOR=("${@:1:$#-1}")
if [[ -z "$APP" || ! -x "$APP" ]]; then
    echo "FAIL: usage: $0 [EMULATOR [ARG...]] /path/to/uniform-bsplines (got '${APP}')" >&2
    exit 2
fi

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
needtools Xvfb xdotool import convert timeout setsid
boundtime "${E2E_TIME_LIMIT:-50}" "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

FAILS=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

# --- 1. Our own X server on a free display -------------------------------
startxvfb
echo "info: Xvfb running on $DISPLAY"

# --- 2. The program and its window ---------------------------------------
startapp "${EMULATOR[@]}" "$APP"
echo "info: window $WID at ($X,$Y) size ${WIDTH}x${HEIGHT}"
if [[ "$WIDTH" == 592 && "$HEIGHT" == 435 ]]; then
    pass "window client area is 592x435"
else
    fail "window client area is ${WIDTH}x${HEIGHT}, expected 592x435"
fi

# Give the first paint time to land.
sleep 1

# --- Pixel reading -----------------------------------------------------
# Colours of the last regions read, by window coordinates "x,y", as RRGGBB.
declare -A COLOR
# readregion FILE x y w h: reads that window-coordinate rectangle of a screenshot into COLOR.
readregion() {
    local file=$1 rx=$2 ry=$3 w=$4 h=$5 line
    local txt
    txt=$(convert "$file" -crop "${w}x${h}+$((X + rx))+$((Y + ry))" +repage -depth 8 txt:-) \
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

# hasblue FILE x y: a pure blue pixel within 5x5 of (x,y)? Prints the centre colour.
hasblue() {
    local file=$1 cx=$2 cy=$3 dx dy found=1
    COLOR=()
    readregion "$file" $((cx - 2)) $((cy - 2)) 5 5
    for dy in -2 -1 0 1 2; do
        for dx in -2 -1 0 1 2; do
            [[ "$(pixel $((cx + dx)) $((cy + dy)))" == 0000FF ]] && found=0
        done
    done
    pixel "$cx" "$cy"
    return "$found"
}

# --- 3. Three points ------------------------------------------------------
PX=(60 300 180)
PY=(60 80 300)
for i in 0 1 2; do
    clickat "${PX[$i]}" "${PY[$i]}"
done
# Move the pointer off the window so it is not in the way.
xdotool mousemove 1000 750
sleep 0.5
alive "while the points were placed"

# The checks of one screenshot are collected here and printed once, from the last try:
# a slow program may paint late, so a screenshot that fails is taken again, a few times.
LINES=()
BAD=0
ok() { LINES+=("PASS: $*"); }
notok() { LINES+=("FAIL: $*"); BAD=$((BAD + 1)); }
# checkshot FILE FUNCTION: takes screenshots until FUNCTION finds nothing wrong (at most
# about 3 s), then reports its results.
checkshot() {
    local file=$1 check=$2 line
    for _ in 1 2 3 4 5 6; do
        LINES=(); BAD=0
        shoot "$file"
        "$check" "$file"
        [[ $BAD -eq 0 ]] && break
        sleep 0.5
    done
    for line in "${LINES[@]}"; do
        echo "$line"
    done
    FAILS=$((FAILS + BAD))
}

# --- 4a. Markers, before the polygon is drawn ------------------------------
pointschecks() {
    local file=$1 i j r mx my c
    for i in 0 1 2; do
        r=$(checkmarker "$file" "$i")
        if [[ "$r" == ok ]]; then
            ok "marker of point $((i + 1)) at (${PX[$i]},${PY[$i]}): black ring, white inside"
        else
            notok "marker of point $((i + 1)) at (${PX[$i]},${PY[$i]}):$r"
        fi
    done
    for i in 0 1; do
        j=$((i + 1))
        mx=$(((PX[i] + PX[j]) / 2)); my=$(((PY[i] + PY[j]) / 2))
        if c=$(hasblue "$file" "$mx" "$my"); then
            notok "blue already at the middle ($mx,$my) of segment $((i + 1))->$((j + 1)) before 'Control polygon'"
        else
            ok "no polygon yet at the middle ($mx,$my) of segment $((i + 1))->$((j + 1))"
        fi
    done
}
SHOT1="$WORK/points.png"
checkshot "$SHOT1" pointschecks

# --- 3b. "Control polygon" -------------------------------------------------
# Panel at x 465, button at (14,24) size 100x25 on it.
clickat 529 36
xdotool mousemove 1000 750
sleep 0.5
alive "after 'Control polygon'"

# --- 4b. The polygon, and the markers under it -----------------------------
polygonchecks() {
    local file=$1 i j r mx my c
    for i in 0 1; do
        j=$((i + 1))
        mx=$(((PX[i] + PX[j]) / 2)); my=$(((PY[i] + PY[j]) / 2))
        if c=$(hasblue "$file" "$mx" "$my"); then
            ok "blue control polygon at the middle ($mx,$my) of segment $((i + 1))->$((j + 1))"
        else
            notok "no blue (#0000FF) pixel within 5x5 of ($mx,$my), the middle of segment $((i + 1))->$((j + 1)) (centre is #$c)"
        fi
    done
    for i in 0 1 2; do
        r=$(checkmarker "$file" "$i" 0000FF)
        if [[ "$r" == ok ]]; then
            ok "marker of point $((i + 1)) still there under the polygon (ring black or blue)"
        else
            notok "marker of point $((i + 1)) at (${PX[$i]},${PY[$i]}) after 'Control polygon':$r"
        fi
    done
}
SHOT="$WORK/polygon.png"
checkshot "$SHOT" polygonchecks

if [[ $FAILS -ne 0 ]]; then
    if [[ -n "${E2E_KEEP_SHOT:-}" ]]; then
        cp "$SHOT1" "$E2E_KEEP_SHOT.points.png" && cp "$SHOT" "$E2E_KEEP_SHOT.polygon.png" \
            && echo "info: screenshots kept at $E2E_KEEP_SHOT.{points,polygon}.png"
    fi
    if [[ -s "$WORK/app.log" ]]; then
        echo "--- program output ---"
        cat "$WORK/app.log"
    fi
    echo "FAIL: $FAILS check(s) failed"
    exit 1
fi
echo "PASS: all checks passed"
exit 0
