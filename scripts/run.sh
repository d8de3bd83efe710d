#!/usr/bin/env bash
# Starts the editor, or says in one line why it cannot.
set -u
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "uniform-bsplines needs a desktop session: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi
exec "$1"
