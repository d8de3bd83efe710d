#!/usr/bin/env bash
# The Windows program's drag under Wine beside the Qt program's, in one run on one Xvfb screen of
# 1920 x 1080, timed from the outside (scripts/move-timer.py: XTest motion to the end of the
# screen's XDamage, medians): at the designed size at 100 %, and filling the screen at 125, 150
# and 200 %, for the three curves of the frame benchmark (10 points of order 4, 201 of order 4
# and 201 of order 50). Each row gives both, the Windows program's over the Qt program's, and
# whether it is within the target: at most 3 times the Qt program's and at most 6.9 ms.
#
# Usage: windows-frame-bench.sh WINE64 PREFIX uniform-bsplines.exe uniform-bsplines [MOVES]
# PREFIX: a Wine prefix of the benchmark's own, made if missing. Needs: Xvfb, xdotool, python3
# with python3-xlib.

set -u

WINE=${1:-} PREFIX=${2:-} EXE=${3:-} QTAPP=${4:-} MOVES=${5:-15}
if [[ -z "$WINE" || -z "$PREFIX" || ! -f "$EXE" || ! -x "$QTAPP" ]]; then
    echo "windows-frame-bench: usage: $0 WINE64 PREFIX uniform-bsplines.exe uniform-bsplines [MOVES]" >&2
    exit 2
fi
DIE_PREFIX=windows-frame-bench
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/xsession.sh
source "$HERE/xsession.sh"
needtools Xvfb xdotool setsid
boundtime 1800 "$0" "$@"
# Debian's Python, which python3-xlib is installed for, whatever python3 comes first on PATH.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import Xlib.ext.damage' 2>/dev/null || die "python3-xlib is missing"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/windows_bench.XXXXXX")
export WINEPREFIX=$PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
WINESERVER="$(dirname "$WINE")/wineserver"
cleanup() {
    "$WINESERVER" -k 2>/dev/null
    endsession
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

bash "$HERE/wine-desktop.sh" "$WINE" "$PREFIX" || die "could not make the Wine prefix $PREFIX"
XVFB_SCREEN=1920x1080x24 startxvfb

# measure PROGRAM RATIO SIZE POINTS DEGREE: one row of the table, the program started anew.
measure() {
    local program=$1 ratio=$2 size=$3 points=$4 degree=$5 row
    if [[ $program == windows ]]; then
        "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$("$PYTHON" -c "print(round($ratio * 96))")" \
            /f >/dev/null 2>&1 || die "could not set the dpi"
        if [[ $size == full ]]; then
            "$WINE" start /max /unix "$EXE" >"$WORK/app.log" 2>&1
        else
            setsid "$WINE" "$EXE" >"$WORK/app.log" 2>&1 &
        fi
    else
        QT_SCALE_FACTOR=$ratio QT_QPA_PLATFORM=xcb setsid "$QTAPP" >"$WORK/app.log" 2>&1 &
        APP_PID=$!
        if [[ $size == full ]]; then
            local wid=""
            for _ in $(seq 1 100); do
                wid=$(xdotool search --onlyvisible --name '^Uniform B-splines$' 2>/dev/null | head -n 1)
                [[ -n "$wid" ]] && break
                sleep 0.2
            done
            xdotool windowmove "$wid" 0 0 windowsize "$wid" 1920 1080
            sleep 1
        fi
    fi
    row=$("$PYTHON" "$HERE/move-timer.py" "Uniform B-splines" "$ratio" "$points" "$degree" "$MOVES") ||
        die "move-timer failed for $program at $ratio"
    if [[ $program == windows ]]; then
        "$WINESERVER" -k 2>/dev/null
        "$WINESERVER" -w 2>/dev/null
    else
        kill -- "-$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
        APP_PID=""
    fi
    echo "$row"
}

echo "A move of a drag, XTest motion to the end of its XDamage (medians of $MOVES), Windows under Wine and Qt:"
echo "area: the Windows program's drawing area in device pixels; px: the damaged area of a move, as"
echo "each program's X drawing reports it; the target: Wine at most 3 times Qt and at most 6.9 ms."
printf '%-5s %-9s %-7s | %9s %9s | %9s %9s | %6s %s\n' scale area curve "wine ms" "qt ms" "wine px" "qt px" ratio target
for c in "1 design" "1.25 full" "1.5 full" "2 full"; do
    read -r ratio size <<<"$c"
    for curve in "10 3" "201 3" "201 49"; do
        read -r points degree <<<"$curve"
        read -r wms wpx warea _ <<<"$(measure windows "$ratio" "$size" "$points" "$degree")"
        read -r qms qpx qrest <<<"$(measure qt "$ratio" "$size" "$points" "$degree")"
        # A measurement that died gives its message in place of its figures: the row says so.
        if ! [[ $wms =~ ^[0-9.]+$ && $qms =~ ^[0-9.]+$ ]]; then
            printf '%-5s %-9s %-7s | failed: windows %s, qt %s\n' "$ratio" "$size" "$points/$((degree + 1))" "$wms $wpx $warea" "$qms $qpx $qrest"
            continue
        fi
        "$PYTHON" - "$ratio" "$warea" "$points/$((degree + 1))" "$wms" "$qms" "$wpx" "$qpx" <<'EOF'
import sys
scale, area, curve, w, q, wpx, qpx = sys.argv[1:]
w, q = float(w), float(q)
ratio = w / q if q > 0 else float("inf")
met = "met" if ratio <= 3 and w <= 6.9 else "missed"
print("%-5s %-9s %-7s | %9.3f %9.3f | %9s %9s | %6.2f %s" % (scale, area, curve, w, q, wpx, qpx, ratio, met))
EOF
    done
done
