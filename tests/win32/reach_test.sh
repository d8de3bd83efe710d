#!/usr/bin/env bash
# Every control reached and clicked at a laptop's scale: 300 % (288 dpi, the user's LogPixels in
# the Wine prefix) on a 1920 x 1080 screen, where the designed window is taller than the screen.
# tests/win32/windowprobe.cpp --reach starts the program and holds it: the window inside the work
# area, and each control brought into view by Tab and by the wheel over the panel, then pressed.
#
# Usage: reach_test.sh WINE64 PREFIX windowprobe.exe uniform-bsplines.exe
# Needs: Xvfb, xdotool, setsid. The run is bounded in an idle machine's seconds (scripts/loadclock.sh).

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
WINE=$1 PROBE=$3 PROGRAM=$4
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
needtools Xvfb xdotool setsid
boundtime 150 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/reach_bsplines.XXXXXX")
KEY='HKCU\Control Panel\Desktop'
# The prefix as it was: without a LogPixels of the user's, at 96 dpi.
cleanup() {
    "$WINE" reg delete "$KEY" /v LogPixels /f >/dev/null 2>&1
    endsession
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

XVFB_SCREEN=1920x1080x24
startxvfb
"$WINE" reg add "$KEY" /v LogPixels /t REG_DWORD /d 288 /f >/dev/null || die "could not set 288 dpi"
# Wine maps the Linux root to Z:.
"$WINE" "$PROBE" --reach "Z:${PROGRAM//\//\\}"
