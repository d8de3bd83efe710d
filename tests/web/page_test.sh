#!/usr/bin/env bash
# The page in one browser at one devicePixelRatio, against the native editor's replay of the
# same scenario: served from 127.0.0.1 when PAGE is the page's folder, opened from disk when it is
# an .html file (the page in one file).
#
# Usage: page_test.sh chromium|chromium-plain|firefox|webkit RATIO PAGE REPLAY [pointer|sound|access]
# With pointer, the pointer's life and the page's reach on every input instead (Chromium only);
# with sound, the curve's sound reaching the Web Audio API (Chromium and Firefox);
# with access, the keyboard's steps of keys.txt and what assistive technology learns (RATIO 1).
# chromium-plain is Chromium as a browser without WebAssembly SIMD (browser.mjs). WebDriver moves
# the pointer only within the viewport, so Firefox's and WebKit's scenario leaves out the steps
# that move it beyond the page; the drag still leaves the canvas over the panel. WebKitGTK's
# WebDriver opens the context menu on a right press whatever the page does, and the menu then
# takes the pointer's next events: its scenario has no right or middle presses; and MiniBrowser's
# window is at least 447 pixels wide inside, so its narrowest window is 460 (still narrower than
# the drawing). It runs under its
# own Xvfb and D-Bus session, its ratio through GDK_SCALE.
set -euo pipefail
browser=$1 ratio=$2 pagedir=$3 replay=$4 suite=${5:-page}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/page_test.XXXXXX")
server=""
source "$here/serve.sh"
trap '[[ -n "$server" ]] && kill "$server"; rm -rf "$work"' EXIT

if [[ "$suite" == access ]]; then
  cp "$here/keys.txt" "$work/scenario.txt"
elif [[ "$browser" == firefox ]]; then
  awk '$1 ~ /^(move|down|up|click)$/ && ($2 < 0 || $3 < 0) { next } { print }' "$here/scenario.txt" >"$work/scenario.txt"
elif [[ "$browser" == webkit ]]; then
  awk '$1 ~ /^(move|down|up|click)$/ && ($2 < 0 || $3 < 0) { next } $1 ~ /^(down|up)$/ && $4 != "left" { next }
       $1 == "size" && $2 < 460 { $2 = 460 } { print }' \
    "$here/scenario.txt" >"$work/scenario.txt"
else
  cp "$here/scenario.txt" "$work/scenario.txt"
fi
mkdir "$work/ref"
"$replay" "$work/scenario.txt" "$work/ref" "$ratio"

if [[ -f "$pagedir" ]]; then
  url="file://$(realpath "$pagedir")"
else
  serve "$pagedir"
  url="http://127.0.0.1:$port/"
fi
if [[ "$suite" == pointer ]]; then
  HOME="$work" node "$here/pointer_test.mjs" "$url"
  exit
fi
if [[ "$suite" == sound ]]; then
  HOME="$work" node "$here/sound_test.mjs" "$browser" "$url"
  exit
fi
if [[ "$suite" == access ]]; then
  run=(node "$here/access_test.mjs" "$browser" "$url" "$work/ref" "$work/scenario.txt" "$here/../data/scenario")
else
  run=(node "$here/page_test.mjs" "$browser" "$ratio" "$url" "$work/ref" "$work/scenario.txt")
fi
if [[ "$browser" == webkit ]]; then
  # The screen no larger than the largest window of the scenario, so that the pointer, which the
  # focus follows where no window manager runs, stays inside it.
  HOME="$work" GDK_SCALE="$ratio" dbus-run-session -- \
    xvfb-run -a -s "-screen 0 $((700 * ratio))x$((560 * ratio))x24" "${run[@]}"
else
  HOME="$work" "${run[@]}"
fi
