#!/usr/bin/env bash
# The Windows setup program under Wine, silently (/S) in each of its modes, as a student without
# administrator rights and as an administrator use it: /CurrentUser puts the program, its licence
# and readme under the user's own Programs folder, a shortcut in the user's Start menu and an
# entry among the user's installed programs (HKCU); /AllUsers puts them under Program Files, in
# every user's Start menu and in HKLM. Each time the entry has name, version, publisher, icon,
# size and uninstall command; the shortcut starts the program, whose window opens and closes with
# Alt+F4; the silent uninstall, with the program started again and still running, closes it and
# leaves no file, folder, shortcut or registry key behind. The setup asks for no administrator
# rights that the user does not have and is DPI-aware, as its manifest and the uninstaller's say.
#
# Usage: windows_setup_test.sh WINE64 PREFIX SETUP VERSION
# Needs: Xvfb, xdotool, strings (binutils). The prefix is the build's own, made ready by scripts/wine-desktop.sh.
# Its limits (SETUP_TIME_LIMIT, default 160, for the whole run) count an idle machine's seconds
# (scripts/loadclock.sh); TEST_TIME_SCALE multiplies them.

# shellcheck disable=SC2317

set -u

# shellcheck source-path=SCRIPTDIR/../..
# shellcheck source=scripts/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
WINE=$1 SETUP=$3 VERSION=$4
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
needtools Xvfb xdotool setsid strings
boundtime "${SETUP_TIME_LIMIT:-160}" "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/setup_bsplines.XXXXXX")
trap endsession EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

USERDIR="C:\\users\\$(id -un)"
UNINSTALLKEY='Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The Wine server ends with the last program of the prefix: then every file is written. Bounded
# (60 s of an idle machine's time), as a program the uninstaller failed to close would keep it.
settle() {
    local server
    "$(dirname "$WINE")/wineserver" -w &
    server=$!
    waitfor 60 gone "$server" || kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
}
# unixpath WINDOWSPATH: the file in the prefix.
unixpath() { local p=${1#C:\\}; echo "$WINEPREFIX/drive_c/${p//\\//}"; }
value() { "$WINE" reg query "$KEY" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
# snapshot FILE: the prefix's files and folders and its registry keys. Without the temporary
# folders, where every NSIS uninstaller leaves the copy of itself it ran from (Windows empties
# them), and without the containers the system has for per-user programs and their list, which
# Windows has from the start and Wine makes at their first use.
snapshot() {
    {
        (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path ./windows/temp -prune -o -print)
        grep -h '^\[' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | sed 's/\] [0-9]*$/]/'
    } | grep -v -x -F -e "./users/$(id -un)/AppData/Local/Programs" -e "[${UNINSTALLKEY//\\/\\\\}]" | sort >"$1"
}

# manifest FILE NAME: the file's manifest asks for what a user without administrator rights has
# (the highest rights they have) and declares it DPI-aware.
manifest() {
    local text
    text=$(strings "$1" | grep -m 1 '<assembly')
    if [[ "$text" == *'requestedExecutionLevel level="highestAvailable"'* && "$text" == *'WindowsSettings">true</dpiAware>'* ]]; then
        pass "$2 runs with the user's own rights and is DPI-aware"
    else
        fail "$2's manifest: ${text:-none}"
    fi
}

# roundtrip MODE FOLDER STARTMENU ROOT: installs silently with /MODE, checks what is installed
# where, starts the program from its shortcut and uninstalls silently while it runs.
roundtrip() {
    local mode=$1 folder=$2 startmenu=$3 root=$4
    local dir link target name expected got size
    dir=$(unixpath "$folder")
    link=$(unixpath "$startmenu\\Uniform B-splines.lnk")
    KEY="$root\\$UNINSTALLKEY\\UniformBsplines"
    echo "info: /$mode into $folder"
    "$WINE" "$SETUP" /S "/$mode" || fail "/$mode: the silent install exited with $?"
    settle
    for file in uniform-bsplines.exe LICENSE.txt README.txt uninstall.exe; do
        if [[ -f "$dir/$file" ]]; then pass "/$mode: installed $file"; else fail "/$mode: no $file in $dir"; fi
    done
    if [[ -f "$link" ]]; then pass "/$mode: Start-menu shortcut"; else fail "/$mode: no Start-menu shortcut at $link"; fi
    # name, expected value
    while IFS='|' read -r name expected; do
        got=$(value "$name")
        if [[ "$got" == "$expected" ]]; then
            pass "/$mode: installed programs list $name '$got'"
        else
            fail "/$mode: installed programs list $name '$got', expected '$expected'"
        fi
    done <<EOF
DisplayName|Uniform B-splines
DisplayVersion|$VERSION
Publisher|The Uniform B-splines authors
DisplayIcon|$folder\\uniform-bsplines.exe,0
InstallLocation|$folder
QuietUninstallString|"$folder\\uninstall.exe" /S
EOF
    # In KiB, within 5 % of the folder's files.
    got=$(($(value EstimatedSize)))
    size=$(du -s -k --apparent-size "$dir" 2>/dev/null | cut -f 1)
    if ((got > 0 && 20 * (got - size) <= size && 20 * (size - got) <= size)); then
        pass "/$mode: installed programs list EstimatedSize $got KiB, the folder's $size KiB"
    else
        fail "/$mode: installed programs list EstimatedSize $got KiB, the folder has ${size:-no} KiB"
    fi
    manifest "$dir/uninstall.exe" "/$mode: the uninstaller"

    # The program the shortcut names, as the Start menu starts it.
    target=$(strings "$link" 2>/dev/null | grep -m 1 -E '^[A-Z]:\\.*\.exe$')
    if [[ "$target" == "$folder\\uniform-bsplines.exe" ]]; then
        pass "/$mode: the shortcut names the installed program"
    else
        fail "/$mode: the shortcut names '$target'"
    fi
    startapp "$WINE" "${target:-none}"
    pass "/$mode: the shortcut's program opens the window 'Uniform B-splines'"
    # Closed as a user closes it, then started again for the uninstall.
    xdotool windowactivate --sync "$WID" 2>/dev/null
    xdotool key --window "$WID" alt+F4
    # Else the keys stay down for the X server, and the next program's window closes at once.
    xdotool keyup alt F4
    settle
    if xdotool search --onlyvisible --name '^Uniform B-splines$' >/dev/null 2>&1; then
        fail "/$mode: the window stayed open after Alt+F4"
    else
        pass "/$mode: Alt+F4 closes the program"
    fi
    wait "$APP_PID" 2>/dev/null
    startapp "$WINE" "${target:-none}"

    # The uninstaller copies itself away and runs from there: the server's end is its end.
    "$WINE" "$dir/uninstall.exe" /S || fail "/$mode: the silent uninstall exited with $?"
    settle
    if kill -0 "$APP_PID" 2>/dev/null || xdotool search --onlyvisible --name '^Uniform B-splines$' >/dev/null 2>&1; then
        fail "/$mode: the running program stayed open through the uninstall"
        kill -- "-$APP_PID" 2>/dev/null
        settle
    else
        pass "/$mode: the uninstall closed the running program"
    fi
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
    if [[ -e "$dir" ]]; then fail "/$mode: left behind: $(find "$dir" -mindepth 1 -printf '%P ')"; else pass "/$mode: no program folder left"; fi
    if [[ -e "$link" ]]; then fail "/$mode: the shortcut is left behind"; else pass "/$mode: no shortcut left"; fi
    if "$WINE" reg query "$KEY" >/dev/null 2>&1; then fail "/$mode: the uninstall key is left behind"; else pass "/$mode: no uninstall key left"; fi
    snapshot "$WORK/after"
    if diff "$WORK/before" "$WORK/after" >"$WORK/diff"; then
        pass "/$mode: the prefix's files and registry keys are those before the install"
    else
        fail "/$mode: the prefix changed: $(grep '^[<>]' "$WORK/diff" | head -n 10 | tr '\n' ' ')"
    fi
}

manifest "$SETUP" "the setup program"
startxvfb
settle
snapshot "$WORK/before"
roundtrip CurrentUser "$USERDIR\\AppData\\Local\\Programs\\Uniform B-splines" \
    "$USERDIR\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs" HKCU
roundtrip AllUsers 'C:\Program Files\Uniform B-splines' 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' HKLM
finish
