#!/usr/bin/env bash
# The page as an app in Chromium (app_test.mjs), served from 127.0.0.1 by the test itself.
#
# Usage: app_test.sh PAGEDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/app_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
HOME="$work" node "$here/app_test.mjs" "$(realpath "$1")" "$work"
