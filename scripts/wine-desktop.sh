#!/usr/bin/env bash
# Makes a Wine prefix ready for the Windows program's window tests: the prefix itself where it is
# missing, Wine's own fonts where Wine finds them (MS Sans Serif among them: Wine does not look in
# the folder of the fonts-wine package by itself), and windows without the X window manager's
# frame, which without a window manager makes every closing window wait about 2 s.
#
# Usage: wine-desktop.sh WINE64 PREFIX
set -euo pipefail

wine=$1
export WINEPREFIX=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

[[ -f "$WINEPREFIX/system.reg" ]] || "$wine" wineboot --init
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*; do
    [[ -e "$fonts/$(basename "$font")" ]] || ln -s "$font" "$fonts/"
done
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
"$(dirname "$wine")/wineserver" -w
