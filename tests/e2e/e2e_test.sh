#!/usr/bin/env bash
# End-to-end test of the real executable under its own Xvfb server:
# places three points with the mouse and checks their markers on a screenshot,
# then presses "Control polygon" and checks the blue polygon on a second one.
#
# Usage: e2e_test.sh /path/to/uniform-bsplines
# Needs: Xvfb, xdotool, ImageMagick (import, convert). No network.
# E2E_KEEP_SHOT=/some/prefix keeps the screenshots of a failed run;
# E2E_TIME_LIMIT (seconds, default 50) bounds the whole run.

# Functions here are called through the traps and through checkshot, which shellcheck cannot follow.
# shellcheck disable=SC2317

set -u

APP=${1:-}
if [[ -z "$APP" || ! -x "$APP" ]]; then
    echo "FAIL: usage: $0 /path/to/uniform-bsplines (got '${APP}')" >&2
    exit 2
fi

for tool in Xvfb xdotool import convert timeout setsid; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: required tool '$tool' not found in PATH" >&2
        exit 2
    fi
done

# A hard bound on the whole test, whatever hangs.
if [[ -z "${E2E_UNDER_TIMEOUT:-}" ]]; then
    E2E_UNDER_TIMEOUT=1 timeout -k 5 "${E2E_TIME_LIMIT:-50}" bash "$0" "$@"
    rc=$?
    [[ $rc -eq 124 || $rc -eq 137 ]] && echo "FAIL: the test did not finish within ${E2E_TIME_LIMIT:-50} s"
    exit $rc
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e_bsplines.XXXXXX")
XVFB_PID=""
APP_PID=""

cleanup() {
    if [[ -n "$APP_PID" ]]; then
        kill -- "-$APP_PID" 2>/dev/null || kill "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

FAILS=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }
die() {
    echo "FAIL: $*"
    if [[ -s "$WORK/app.log" ]]; then
        echo "--- program output ---"
        cat "$WORK/app.log"
    fi
    exit 1
}

# --- 1. Our own X server on a free display -------------------------------
DISPLAY_NUM=""
for n in 91 92 93 94 95 96 97 98 99; do
    # Skip displays that already have a lock file or socket.
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # -noreset: else the server resets when its last client (the probe below) leaves,
    # and a client connecting during the reset is refused.
    Xvfb ":$n" -nolisten tcp -noreset -screen 0 1024x768x24 >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    ok=0
    for _ in $(seq 1 50); do
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            break  # died, e.g. the display was taken in the meantime
        fi
        # Answering, and it is ours: the lock file names our server's pid
        # (another run may have started a server on the same number meanwhile).
        if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
            if [[ "$(tr -dc 0-9 </tmp/.X$n-lock 2>/dev/null)" == "$XVFB_PID" ]]; then
                ok=1
            fi
            break
        fi
        sleep 0.1
    done
    if [[ $ok == 1 ]]; then
        DISPLAY_NUM=$n
        break
    fi
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
done
[[ -n "$DISPLAY_NUM" ]] || die "could not start Xvfb on any display :91..:99 ($(tail -n 3 "$WORK/xvfb.log" 2>/dev/null))"
export DISPLAY=":$DISPLAY_NUM"
unset WAYLAND_DISPLAY
echo "info: Xvfb running on $DISPLAY"

# --- 2. The program and its window ---------------------------------------
# A private runtime directory, so that Qt has one without touching the user's.
mkdir -m 700 "$WORK/runtime" && export XDG_RUNTIME_DIR="$WORK/runtime"
# In its own process group (setsid), so that anything it starts is ended with it.
QT_QPA_PLATFORM=xcb setsid "$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!

WID=""
for _ in $(seq 1 100); do  # up to 20 s
    kill -0 "$APP_PID" 2>/dev/null || die "the program exited before showing its window"
    WID=$(xdotool search --onlyvisible --name "^Uniform B-splines$" 2>/dev/null | head -n 1)
    [[ -n "$WID" ]] && break
    sleep 0.2
done
[[ -n "$WID" ]] || die "no visible window named 'Uniform B-splines' within 20 s"

# Position and size; without a window manager the client origin is the window position.
GEOM=$(xdotool getwindowgeometry --shell "$WID") || die "xdotool getwindowgeometry failed"
X=""; Y=""; WIDTH=""; HEIGHT=""
eval "$(echo "$GEOM" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
[[ -n "$X" && -n "$Y" ]] || die "could not read the window position from: $GEOM"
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
# shoot FILE: screenshot of the whole screen.
shoot() {
    import -window root "$1" 2>"$WORK/import.log" || die "import failed: $(cat "$WORK/import.log")"
}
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
    xdotool mousemove --window "$WID" "${PX[$i]}" "${PY[$i]}" || die "xdotool mousemove failed"
    sleep 0.2
    xdotool click 1 || die "xdotool click failed"
    sleep 0.3
done
# Move the pointer off the window so it is not in the way.
xdotool mousemove 1000 750
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || die "the program exited while the points were placed"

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
xdotool mousemove --window "$WID" 529 36 || die "xdotool mousemove failed"
sleep 0.2
xdotool click 1 || die "xdotool click failed"
sleep 0.3
xdotool mousemove 1000 750
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || die "the program exited after 'Control polygon'"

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
