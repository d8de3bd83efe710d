#!/usr/bin/env bash
# The pointer's life and the page's reach on every input, in Chromium, served from 127.0.0.1.
#
# Usage: pointer_test.sh PAGEDIR
set -euo pipefail
pagedir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pointer_test.XXXXXX")
server=""
source "$here/serve.sh"
trap '[[ -n "$server" ]] && kill "$server"; rm -rf "$work"' EXIT
serve "$pagedir"
HOME="$work" node "$here/pointer_test.mjs" "http://127.0.0.1:$port/"
