#!/usr/bin/env bash
# The Windows program met from another process under Wine, in its own Xvfb: tests/win32/
# windowprobe.cpp reads its accessible names, its focus after a minimize and restore and after
# the error box, and the error box's place on the screen.
#
# Usage: probe_test.sh EMULATOR... windowprobe.exe uniform-bsplines.exe
# The words before the probe start a Windows program: "env WINEPREFIX=... wine64".
# Needs: Xvfb, xdotool, setsid. The run is bounded in an idle machine's seconds (scripts/loadclock.sh).

set -u

PROGRAM=${*: -1}
PROBE=${*: -2:1}
EMULATOR=("${@:1:$#-2}")
DIE_PREFIX=FAIL
# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
needtools Xvfb xdotool setsid
boundtime 120 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/probe_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

startxvfb
# Wine maps the Linux root to Z:.
"${EMULATOR[@]}" "$PROBE" "Z:${PROGRAM//\//\\}"
