#!/usr/bin/env bash
# "make bench-web": serves the web build on 127.0.0.1 and runs bench_web.mjs against the native
# twin of the benchmark module, then page_bench.mjs on the page.
#
# Usage: bench_web.sh NATIVE WEBBUILD
set -euo pipefail
native=$(realpath "$1") webbuild=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_web.XXXXXX")
server=""
source "$here/../../tests/web/serve.sh"
trap '[[ -n "$server" ]] && kill "$server"; rm -rf "$work"' EXIT
serve "$webbuild"
HOME="$work" node "$here/bench_web.mjs" "$native" "http://127.0.0.1:$port" "$webbuild/page"
HOME="$work" node "$here/page_bench.mjs" "http://127.0.0.1:$port/page/"
