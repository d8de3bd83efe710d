#!/usr/bin/env bash
# The frame benchmark under a private Xvfb big enough for 3840 x 2160 at scale 2: one process per
# scale and platform (the scale is fixed when Qt starts), then one table of all of it.
#
# Usage: frame-bench.sh /path/to/frame_bench [MOVES]
# Needs: Xvfb, xdotool.

set -u

BENCH=${1:-}
MOVES=${2:-15}
if [[ -z "$BENCH" || ! -x "$BENCH" ]]; then
    echo "frame-bench: usage: $0 /path/to/frame_bench [MOVES]" >&2
    exit 2
fi

DIE_PREFIX=frame-bench
# shellcheck source-path=SCRIPTDIR
# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
needtools Xvfb xdotool setsid
boundtime 300 "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/frame_bench.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

XVFB_SCREEN=7800x4400x24 startxvfb
mkdir -m 700 "$WORK/runtime" && export XDG_RUNTIME_DIR="$WORK/runtime"
for scale in 1 1.5 2; do
    for platform in xcb offscreen; do
        QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=$platform "$BENCH" "$MOVES" >>"$WORK/rows" 2>>"$WORK/errors" ||
            die "frame_bench failed at scale $scale on $platform: $(tail -n 3 "$WORK/errors")"
    done
done

echo
echo "A move in the real window, event to flushed pixels (medians of $MOVES), beside the yardstick:"
echo "the whole picture painted as RGBX through QPainter::drawImage, interleaved in the same run."
echo "Changed: pixels whose colour a move changed; painted: the area repainted; both of the drawing area."
printf '%-9s %4s %-9s %-7s | %8s %9s %6s | %9s %7s %9s %7s\n' platform scale size curve ms "yard ms" ratio \
    changed "%" painted "%"
sort -s -k1,1 "$WORK/rows"
