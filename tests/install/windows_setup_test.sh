#!/usr/bin/env bash
# The Windows setup program under Wine, as a user or an administrator meets it: a silent install
# (/S) puts the program, its licence and readme under Program Files, a Start-menu shortcut and an
# entry among the installed programs with name, version, publisher and icon; the shortcut starts
# the program, whose window opens; the silent uninstall leaves none of it behind.
#
# Usage: windows_setup_test.sh WINE64 PREFIX SETUP VERSION
# Needs: Xvfb, xdotool, strings (binutils). The prefix is the build's own, made ready by scripts/wine-desktop.sh.

# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
WINE=$1 SETUP=$3 VERSION=$4
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
needtools Xvfb xdotool timeout setsid strings
boundtime "${SETUP_TIME_LIMIT:-120}" "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/setup_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

FOLDER="$WINEPREFIX/drive_c/Program Files/Uniform B-splines"
SHORTCUT='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Uniform B-splines.lnk'
LINK="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Uniform B-splines.lnk"
KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\UniformBsplines'
# The Wine server ends with the last program of the prefix: then every file is written.
settle() { "$(dirname "$WINE")/wineserver" -w; }
value() { "$WINE" reg query "$KEY" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

startxvfb
"$WINE" "$SETUP" /S || fail "the silent install exited with $?"
settle

for file in uniform-bsplines.exe LICENSE.txt README.txt uninstall.exe; do
    if [[ -f "$FOLDER/$file" ]]; then pass "installed $file"; else fail "no $file in $FOLDER"; fi
done
if [[ -f "$LINK" ]]; then pass "Start-menu shortcut"; else fail "no Start-menu shortcut at $LINK"; fi
# name, expected value
while IFS='|' read -r name expected; do
    got=$(value "$name")
    if [[ "$got" == "$expected" ]]; then
        pass "installed programs list $name '$got'"
    else
        fail "installed programs list $name '$got', expected '$expected'"
    fi
done <<EOF
DisplayName|Uniform B-splines
DisplayVersion|$VERSION
Publisher|The Uniform B-splines authors
DisplayIcon|C:\\Program Files\\Uniform B-splines\\uniform-bsplines.exe,0
QuietUninstallString|"C:\\Program Files\\Uniform B-splines\\uninstall.exe" /S
EOF

# The program the shortcut names, as the Start menu starts it; closed as a user closes it.
TARGET=$(strings "$LINK" 2>/dev/null | grep -m 1 -E '^[A-Z]:\\.*\.exe$')
if [[ "$TARGET" == 'C:\Program Files\Uniform B-splines\uniform-bsplines.exe' ]]; then
    pass "the shortcut names the installed program"
else
    fail "the shortcut names '$TARGET'"
fi
startapp "$WINE" "${TARGET:-none}"
pass "the shortcut's program opens the window 'Uniform B-splines'"
xdotool windowactivate --sync "$WID" 2>/dev/null
xdotool key --window "$WID" alt+F4
settle
if xdotool search --onlyvisible --name '^Uniform B-splines$' >/dev/null 2>&1; then
    fail "the window stayed open after Alt+F4"
else
    pass "Alt+F4 closes the program"
fi

# The uninstaller copies itself away and runs from there: the server's end is its end.
"$WINE" "$FOLDER/uninstall.exe" /S || fail "the silent uninstall exited with $?"
settle
if [[ -e "$FOLDER" ]]; then fail "left behind: $(ls -A "$FOLDER" | tr '\n' ' ')"; else pass "no program folder left"; fi
if [[ -e "$LINK" ]]; then fail "the shortcut is left behind"; else pass "no shortcut left"; fi
if "$WINE" reg query "$KEY" >/dev/null 2>&1; then fail "the uninstall key is left behind"; else pass "no uninstall key left"; fi

finish
