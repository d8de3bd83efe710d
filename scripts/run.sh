#!/usr/bin/env bash
# Starts the editor, or says in one line why it cannot.
set -u
nodisplay() {
  echo "uniform-bsplines needs a desktop session: $1." >&2
  exit 1
}
if [[ -z "${WAYLAND_DISPLAY:-}" ]]; then
  [[ -n "${DISPLAY:-}" ]] || nodisplay "no DISPLAY or WAYLAND_DISPLAY is set"
  if command -v xdotool >/dev/null 2>&1 && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    nodisplay "the X display '$DISPLAY' does not answer"
  fi
fi
exec "$1"
