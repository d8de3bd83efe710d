#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if any is missing.
set -euo pipefail

packages=(
  g++ make cmake
  qt6-base-dev qt6-qpa-plugins qt6-wayland
  qt6-multimedia-dev  # the Qt window's sound, QAudioSink on the desktop's sound server
  fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev  # the software extended type's second reference in its test, beside the x87 unit
  libsisl-dev
  xvfb xdotool imagemagick weston
  at-spi2-core python3-pyatspi  # the window read back as a screen reader reads it, on the accessibility bus
  desktop-file-utils dpkg-dev appstream lintian man-db
)

# shellcheck source=scripts/packages.sh
source "$(dirname "$0")/packages.sh"
installmissing "${packages[@]}"
