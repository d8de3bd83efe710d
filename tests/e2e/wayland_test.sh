#!/usr/bin/env bash
# The real executable in a Wayland session, under its own headless Weston:
# 1. with only WAYLAND_DISPLAY set it comes up natively (its toplevel, titled and tied to its
#    desktop entry, configured by the compositor and drawn), stays up, and ends at once on SIGTERM;
# 2. with an X server set as well, it opens its window there and never speaks to the compositor.
# The messages the program exchanges with the compositor are read from WAYLAND_DEBUG's trace.
#
# Usage: wayland_test.sh [EMULATOR [ARG...]] /path/to/uniform-bsplines
# The words before the program start it: an emulator such as qemu-aarch64, for a cross build.
# Needs: weston, Xvfb, xdotool, setsid, and Qt's Wayland plugin (qt6-wayland).
# Its limits count an idle machine's seconds (scripts/loadclock.sh); TEST_TIME_SCALE multiplies them.

# Functions here are called through the traps, which shellcheck cannot follow.
# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
appargs "$@"
needtools weston Xvfb xdotool setsid
boundtime 40 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/wayland_bsplines.XXXXXX")
WESTON_PID=""
endweston() {
    if [[ -n "$WESTON_PID" ]]; then
        kill "$WESTON_PID" 2>/dev/null
        wait "$WESTON_PID" 2>/dev/null
    fi
}
trap 'endsession; endweston' EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
# expect DESCRIPTION COMMAND...: passes when the command succeeds.
expect() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# within SECONDS COMMAND...: whether the command succeeds within that many seconds of an idle
# machine's time, tried every 0.1 s.
within() { waitfor "$@"; }
said() { grep -qF -- "$1" "$WORK/app.log"; }

# --- Weston, headless, in a private runtime directory -------------------------
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"
SOCKET=bsplines-test
weston --backend=headless-backend.so --socket="$SOCKET" --idle-time=0 --no-config \
    >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
within 10 test -S "$XDG_RUNTIME_DIR/$SOCKET" || {
    cat "$WORK/weston.log"
    die "weston did not open its socket within 10 s"
}
echo "info: weston running on $SOCKET"

# launch ENV...: the program in its own process group, with WAYLAND_DEBUG's trace in app.log,
# in an environment without DISPLAY and QT_QPA_PLATFORM but for the ENV given.
launch() {
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$@" setsid "${EMULATOR[@]}" "$APP" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}
# stopapp WHEN: SIGTERM ends the program at once, by the signal, without a crash.
stopapp() {
    local status
    kill -TERM "$APP_PID"
    if within 5 gone "$APP_PID"; then
        wait "$APP_PID"
        status=$?
        APP_PID=""
        expect "$1: SIGTERM ends the program (status $status)" test "$status" -eq 143
    else
        fail "$1: the program is still running 5 s after SIGTERM"
    fi
}

# --- 1. Only a Wayland compositor --------------------------------------------
launch WAYLAND_DISPLAY="$SOCKET"
expect "Wayland: the program creates its toplevel titled 'Uniform B-splines'" \
    within 15 said '.set_title("Uniform B-splines")'
expect "Wayland: the toplevel is tied to the desktop entry uniform-bsplines" \
    said '.set_app_id("uniform-bsplines")'
expect "Wayland: the compositor configures it and the program acknowledges" \
    within 5 said '.ack_configure('
expect "Wayland: the program draws its window (a buffer attached and committed)" \
    within 5 said '.attach(wl_buffer@'
pause 2
expect "Wayland: the program is still running 2 s later" kill -0 "$APP_PID"
expect "Wayland: the compositor reported no error to it" test -z "$(grep -F 'wl_display@1.error(' "$WORK/app.log")"
stopapp "Wayland"
expect "Wayland: weston runs on after the program ended" kill -0 "$WESTON_PID"

# --- 2. An X server beside the compositor ---------------------------------------
startxvfb  # exports DISPLAY
launch DISPLAY="$DISPLAY" WAYLAND_DISPLAY="$SOCKET"
onx() { [[ -n "$(xdotool search --onlyvisible --name '^Uniform B-splines$' 2>/dev/null)" ]]; }
expect "X and Wayland: the window opens on the X server" within 15 onx
expect "X and Wayland: the program never connects to the compositor" \
    test -z "$(grep -F 'wl_display@1.get_registry' "$WORK/app.log")"
stopapp "X and Wayland"

if [[ $FAILS -ne 0 ]]; then
    echo "--- program output (last 40 lines) ---"
    tail -n 40 "$WORK/app.log"
fi
finish
