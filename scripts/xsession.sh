# shellcheck shell=bash
# The X session the end-to-end test and the screenshot script share: a bound on the run's time,
# a private Xvfb on a free display, the program in its own process group, its window, a
# screenshot, and the cleanup of all of it. Sourced, not run.
#
# The sourcing script sets WORK (a private temporary folder) before calling any of these, and
# may set DIE_PREFIX (default "FAIL") to head the message with which die ends the run, SCALE
# (default 1) to the program's whole scale factor, by which clickat multiplies its coordinates,
# and XVFB_SCREEN (default 1024x768x24) to the X server's screen.

# Functions here are called through the traps, which shellcheck cannot follow.
# shellcheck disable=SC2317

# The limits of its waits, and boundtime for the whole run, count an idle machine's seconds.
# shellcheck source=scripts/loadclock.sh
source "$(dirname "${BASH_SOURCE[0]}")/loadclock.sh"

XVFB_PID=""
APP_PID=""
WID=""
# The window, read by the sourcing script.
# shellcheck disable=SC2034
X="" Y="" WIDTH="" HEIGHT=""

# die MESSAGE: ends the run, with the program's output if it said anything.
die() {
    echo "${DIE_PREFIX:-FAIL}: $*"
    if [[ -s "$WORK/app.log" ]]; then
        echo "--- program output ---"
        cat "$WORK/app.log"
    fi
    exit 1
}

# appargs [EMULATOR [ARG...]] APP: sets APP, the program, and EMULATOR, the words that start it
# (an emulator such as qemu-aarch64, for a cross build); exits 2 when APP is no executable.
appargs() {
    APP=${*: -1}
    # Read by the sourcing script.
    # shellcheck disable=SC2034
    EMULATOR=("${@:1:$#-1}")
    if [[ -z "$APP" || ! -x "$APP" ]]; then
        echo "FAIL: usage: $0 [EMULATOR [ARG...]] /path/to/uniform-bsplines (got '${APP}')" >&2
        exit 2
    fi
}

# needtools TOOL...: exits 2 when one is missing.
needtools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "${DIE_PREFIX:-FAIL}: required tool '$tool' not found in PATH" >&2
            exit 2
        fi
    done
}

# endsession: ends the program (and all it started) and the X server, and removes WORK.
endsession() {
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

# startxvfb: our own X server on a free display of :91..:99; exports DISPLAY.
startxvfb() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local n ok clock
    for n in 91 92 93 94 95 96 97 98 99; do
        # Skip displays that already have a lock file or socket.
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        # -noreset: else the server resets when its last client (the probe below) leaves,
        # and a client connecting during the reset is refused.
        Xvfb ":$n" -nolisten tcp -noreset -screen 0 "${XVFB_SCREEN:-1024x768x24}" >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        ok=0
        clockstart clock
        until clockpast clock 10; do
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
            export DISPLAY=":$n"
            unset WAYLAND_DISPLAY
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    die "could not start Xvfb on any display :91..:99 ($(tail -n 3 "$WORK/xvfb.log" 2>/dev/null))"
}

# startapp PROGRAM [ARG...]: starts it and waits for its window; sets WID and the client area's
# X, Y, WIDTH and HEIGHT on the screen.
startapp() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local geom clock
    # A private runtime directory, so that Qt has one without touching the user's; kept for a
    # program started again in the same session.
    [[ -d "$WORK/runtime" ]] || mkdir -m 700 "$WORK/runtime"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    # In its own process group (setsid), so that anything it starts is ended with it.
    QT_QPA_PLATFORM=xcb setsid "$@" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    clockstart clock
    until clockpast clock 30; do
        kill -0 "$APP_PID" 2>/dev/null || die "the program exited before showing its window"
        WID=$(xdotool search --onlyvisible --name "^Uniform B-splines$" 2>/dev/null | head -n 1)
        [[ -n "$WID" ]] && break
        sleep 0.2
    done
    [[ -n "$WID" ]] || die "no visible window named 'Uniform B-splines' within 30 s of an idle machine's time"
    # Without a window manager the client origin is the window position.
    geom=$(xdotool getwindowgeometry --shell "$WID") || die "xdotool getwindowgeometry failed"
    eval "$(echo "$geom" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
    [[ -n "$X" && -n "$Y" ]] || die "could not read the window position from: $geom"
}

# alive WHEN: dies when the program is gone.
alive() {
    kill -0 "$APP_PID" 2>/dev/null || die "the program exited $1"
}

# clickat X Y: a left click at the program's coordinates in the window.
clickat() {
    xdotool mousemove --window "$WID" $(($1 * ${SCALE:-1})) $(($2 * ${SCALE:-1})) || die "xdotool mousemove failed"
    pause 0.2
    xdotool click 1 || die "xdotool click failed"
    pause 0.3
}

# shoot FILE: screenshot of the whole screen.
shoot() {
    import -window root "$1" 2>"$WORK/import.log" || die "import failed: $(cat "$WORK/import.log")"
}
