#!/usr/bin/env bash
# Installs the page tests' npm packages (the browser drivers and axe-core) as the lockfile pins
# them, when they are not installed at that lock yet, and WebKitGTK's WebDriver with the X server
# and D-Bus session it runs in. No browser is downloaded: the tests drive Debian's Chromium,
# Firefox and WebKitGTK.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/packages.sh
source packages.sh
installmissing --no-recommends webkit2gtk-driver xvfb xauth dbus-daemon
cd ../tests/web
if ! cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null; then
  PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.installed-lock
fi
