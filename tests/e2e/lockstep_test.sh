#!/usr/bin/env bash
# The three windows in lock step: one seeded stream of user events delivered to the Linux program
# under its Xvfb (XTest), to the Windows program under Wine in an Xvfb of its own (XTest), and to
# the page in headless Chromium (Playwright), their drawing areas' pixels, box texts and error
# boxes compared after every step (tests/e2e/lockstep.mjs).
#
# Usage: lockstep_test.sh LINUXPROGRAM WINE64 PREFIX uniform-bsplines.exe windowhand.exe PAGEDIR
# LOCKSTEP_SEED (default 20261218, "random" for a new one) and LOCKSTEP_STEPS (default 150) choose
# the stream; a difference is printed with the seed and the step to replay it with, and
# LOCKSTEP_KEEP=DIR keeps the three pictures of it. LOCKSTEP_TIME_LIMIT (default 280) bounds the
# run in an idle machine's seconds (scripts/loadclock.sh): the steps left are not run, and said so.
# Needs: Xvfb, xdotool, ImageMagick (import), setsid, node with tests/web's packages, Chromium.

set -u

QTAPP=$1 WINE=$2 PREFIX=$3 EXE=$4 HAND=$5 PAGE=$6
# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
needtools Xvfb xdotool import setsid node
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lockstep_bsplines.XXXXXX")
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do
        kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    [[ -n "${SERVER:-}" ]] && kill "$SERVER" 2>/dev/null
    endsession
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Each program on a screen of its own, so that each has the pointer and the keyboard to itself.
startxvfb
QTDISPLAY=$DISPLAY
PIDS+=("$XVFB_PID")
startapp "$QTAPP"
PIDS+=("$APP_PID")
QTWID=$WID
startxvfb
WINEDISPLAY=$DISPLAY
PIDS+=("$XVFB_PID")
export WINEPREFIX=$PREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
startapp "$WINE" "$EXE"
WINEWID=$WID
XVFB_PID="" APP_PID=""

# shellcheck source=tests/web/serve.sh
source "$HERE/../web/serve.sh"
serve "$PAGE"
SERVER=$server

HOME="$WORK" QTDISPLAY=$QTDISPLAY QTWID=$QTWID WINEDISPLAY=$WINEDISPLAY WINEWID=$WINEWID \
    WINEHAND="$WINE $HAND" PAGEURL="http://127.0.0.1:$port/" LOCKSTEP_WORK="$WORK" \
    node "$HERE/lockstep.mjs"
