#!/usr/bin/env bash
# The page in one browser at one devicePixelRatio, served from 127.0.0.1, against the native
# editor's replay of the same scenario.
#
# Usage: page_test.sh chromium|firefox RATIO PAGEDIR REPLAY [pointer]
# With pointer, the pointer's life and the page's reach on every input instead (Chromium only).
# WebDriver moves the pointer only within the viewport, so Firefox's scenario leaves out the
# steps that move it beyond the page; the drag still leaves the canvas over the panel.
set -euo pipefail
browser=$1 ratio=$2 pagedir=$3 replay=$4 suite=${5:-page}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/page_test.XXXXXX")
server=""
source "$here/serve.sh"
trap '[[ -n "$server" ]] && kill "$server"; rm -rf "$work"' EXIT

if [[ "$browser" == firefox ]]; then
  awk '$1 ~ /^(move|down|up|click)$/ && ($2 < 0 || $3 < 0) { next } { print }' "$here/scenario.txt" >"$work/scenario.txt"
else
  cp "$here/scenario.txt" "$work/scenario.txt"
fi
mkdir "$work/ref"
"$replay" "$work/scenario.txt" "$work/ref" "$ratio"

serve "$pagedir"
if [[ "$suite" == pointer ]]; then
  HOME="$work" node "$here/pointer_test.mjs" "http://127.0.0.1:$port/"
  exit
fi
HOME="$work" node "$here/page_test.mjs" "$browser" "$ratio" "http://127.0.0.1:$port/" "$work/ref" "$work/scenario.txt"
