#!/usr/bin/env bash
# Installs the Debian packages a cross build (or the native one with clang) and its test run need,
# if any is missing, after those of install-deps.sh (the host's Qt tools, Xvfb and xdotool serve
# the cross builds too).
#
# Usage: install-cross-deps.sh arm64|windows|web|clang
#   arm64:   the aarch64 cross compiler, Qt 6 (with its Wayland plugin) and GoogleTest for arm64
#            through multiarch, and qemu-user to run what is built.
#   windows: the MinGW-w64 cross compiler, Wine with its fonts, NSIS and zip; GoogleTest is built
#            from Debian's source.
#   web:     emscripten with its prebuilt system libraries (and node, which also compresses the
#            page's files), rsvg-convert for the app's icons, npm for the page tests' driver
#            packages (installed by scripts/install-web-test-deps.sh), Chromium and Firefox.
#   clang:   Debian's clang, for the native build with it (make test-clang).
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/packages.sh
source packages.sh

case "${1:-}" in
  arm64)
    bash install-deps.sh
    # Without recommends: qemu-user's would register binfmt handlers that run every foreign
    # program on the machine through it; the tests name the emulator themselves.
    installmissing --arch arm64 --no-recommends \
      g++-aarch64-linux-gnu qemu-user \
      libc6:arm64 qt6-base-dev:arm64 qt6-wayland:arm64 libgtest-dev:arm64 libgmock-dev:arm64
    ;;
  windows)
    bash install-deps.sh
    # fonts-wine: MS Sans Serif and the title bar's symbols; nsis: the setup program; zip and
    # binutils: the zip and the shortcut's target read by the setup test; python3-xlib: the
    # XTest and XDamage of make bench-windows.
    installmissing --no-recommends g++-mingw-w64-x86-64 wine64 googletest fonts-wine nsis zip binutils python3-xlib
    ;;
  web)
    bash install-deps.sh
    # Debian's npm only where no npm is there: a node of another origin brings its own, and
    # Debian's conflicts with it.
    command -v npm >/dev/null 2>&1 || installmissing --no-recommends npm
    installmissing --no-recommends emscripten librsvg2-bin chromium firefox-esr googletest
    ;;
  clang)
    bash install-deps.sh
    installmissing --no-recommends clang
    ;;
  *)
    echo "usage: $0 arm64|windows|web|clang" >&2
    exit 2
    ;;
esac
