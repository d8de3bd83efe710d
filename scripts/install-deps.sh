#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if any is missing.
set -euo pipefail

packages=(
  g++ make cmake
  qt6-base-dev qt6-qpa-plugins qt6-wayland
  fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev
  libsisl-dev
  xvfb xdotool imagemagick weston
  desktop-file-utils dpkg-dev appstream lintian man-db
)

# A package counts when it is installed for this machine's architecture or for all. On a
# multiarch machine dpkg-query answers once for each architecture it knows the package for.
native=$(dpkg --print-architecture)
present=$(dpkg-query -W -f='${Package}\t${Architecture}\t${Status}\n' "${packages[@]}" 2>/dev/null |
  awk -F '\t' -v native="$native" '($2 == native || $2 == "all") && $3 == "install ok installed" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$present" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Please install these Debian packages as root: ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}"
