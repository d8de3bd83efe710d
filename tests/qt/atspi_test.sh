#!/usr/bin/env bash
# The real program under its own Xvfb, on a private session bus and accessibility bus, read as a
# screen reader on Linux reads it: tests/qt/atspi_probe.py, through pyatspi, with real keys.
#
# Usage: atspi_test.sh [EMULATOR [ARG...]] /path/to/uniform-bsplines
# Needs: Xvfb, xdotool, dbus-run-session, at-spi2-core, python3-pyatspi. The run is bounded in an
# idle machine's seconds (scripts/loadclock.sh), times TEST_TIME_SCALE.

set -u

# A session bus of its own, on which the accessibility bus is started for this run alone.
if [[ -z "${ATSPI_TEST_SESSION:-}" ]]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: required tool 'dbus-run-session' not found" >&2; exit 2; }
    ATSPI_TEST_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools Xvfb xdotool setsid /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed" >&2; exit 2; }
boundtime 180 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/atspi_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

startxvfb
# Qt speaks to the accessibility bus only when a screen reader says it runs; here the probe is one.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
startapp "${EMULATOR[@]}" "$APP"
# The keyboard goes where X's focus is: on the window, as a window manager would put it, the
# mouse over the panel, where it moves nothing.
xdotool mousemove $((X + 540)) $((Y + 427))
xdotool windowfocus "$WID" 2>/dev/null
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py"
