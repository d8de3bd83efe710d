#!/usr/bin/env bash
# The decision of scripts/install-deps.sh and of install-cross-deps.sh, with dpkg, dpkg-query, apt-get and id replaced on the
# PATH: a table of what dpkg knows, each with the apt-get calls it must lead to. Machines with a
# package for two architectures (multiarch) must count it as installed once, for their own; a
# package asked for another architecture counts only when installed for that one.
#
# Usage: install_deps_test.sh SOURCE_DIR
# DEPS_TIME_LIMIT (default 120) bounds the run in seconds of an idle machine's time
# (scripts/loadclock.sh), times TEST_TIME_SCALE.

set -u

SOURCE=${1:-}
SCRIPT="$SOURCE/scripts/install-deps.sh"
CROSS="$SOURCE/scripts/install-cross-deps.sh"
if [[ ! -f "$SCRIPT" ]]; then
    echo "FAIL: usage: $0 SOURCE_DIR (got '${SOURCE}')" >&2
    exit 2
fi
# shellcheck source=scripts/loadclock.sh
source "$SOURCE/scripts/loadclock.sh"
boundtime "${DEPS_TIME_LIMIT:-120}" "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/deps_bsplines.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/bin"

# dpkg-query -W -f=FORMAT NAME...: answers from $WORK/known ("name architecture status" lines,
# "name none" for a name dpkg never heard of); a name not listed there is installed for amd64.
cat >"$WORK/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
format=${2#-f=}
shift 2
rc=0
for name in "$@"; do
    lines=$(awk -v n="$name" '$1 == n' "$FAKE_KNOWN")
    [[ -n "$lines" ]] || lines="$name amd64 install ok installed"
    if [[ "$lines" == "$name none" ]]; then
        echo "dpkg-query: no packages found matching $name" >&2
        rc=1
        continue
    fi
    while read -r package arch status; do
        line=${format//'${Package}'/$package}
        line=${line//'${Architecture}'/$arch}
        printf '%b' "${line//'${Status}'/$status}"
    done <<<"$lines"
done
exit $rc
EOF
printf '#!/bin/sh\necho amd64\n' >"$WORK/bin/dpkg"
printf '#!/bin/sh\necho 0\n' >"$WORK/bin/id"
cat >"$WORK/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_APT_LOG"
EOF
chmod +x "$WORK/bin/"*

FAILS=0
indent() {
    local line
    while IFS= read -r line; do
        echo "    $line"
    done <<<"$1"
}
# case NAME EXPECTED_APT_CALLS KNOWN_LINES: runs the script (RUN, install-deps.sh unless set)
# against what dpkg knows and compares the apt-get calls it made, one a line.
RUN=("$SCRIPT")
case_() {
    local name=$1 expected=$2 known=$3 calls
    printf '%s' "$known" >"$WORK/known"
    : >"$WORK/apt.log"
    if ! FAKE_KNOWN="$WORK/known" FAKE_APT_LOG="$WORK/apt.log" PATH="$WORK/bin:$PATH" \
        bash "${RUN[@]}" >"$WORK/out.log" 2>&1; then
        echo "FAIL: $name: the script failed"
        sed 's/^/    /' "$WORK/out.log"
        FAILS=$((FAILS + 1))
        return
    fi
    calls=$(cat "$WORK/apt.log")
    if [[ "$calls" == "$expected" ]]; then
        echo "PASS: $name"
    else
        echo "FAIL: $name: apt-get calls were"
        indent "${calls:-(none)}"
        echo "  expected"
        indent "${expected:-(none)}"
        FAILS=$((FAILS + 1))
    fi
}

# Each call waits for another install's package lock instead of failing on it.
installs() {
    printf 'apt-get -o DPkg::Lock::Timeout=900 update\napt-get -o DPkg::Lock::Timeout=900 install -y %s' "$*"
}

case_ "everything installed, for amd64 or all: no apt-get" "" \
"fonts-liberation2 all install ok installed
googletest all install ok installed
"
case_ "development packages also installed for arm64: no apt-get" "" \
"qt6-base-dev amd64 install ok installed
qt6-base-dev arm64 install ok installed
libgtest-dev amd64 install ok installed
libgtest-dev arm64 install ok installed
libbenchmark-dev arm64 install ok installed
libbenchmark-dev amd64 install ok installed
"
case_ "a library installed for arm64 only is installed for amd64" "$(installs libgtest-dev)" \
"libgtest-dev arm64 install ok installed
"
case_ "an unknown package and one removed with its configuration left are installed" \
    "$(installs qt6-wayland weston)" \
"weston none
qt6-wayland amd64 deinstall ok config-files
"
case_ "the Qt window's sound library missing: installed" "$(installs qt6-multimedia-dev)" \
"qt6-multimedia-dev none
"
case_ "a half-configured package is installed again" "$(installs lintian)" \
"lintian all install ok half-configured
"
case_ "an amd64 line among foreign ones counts, whatever their status" "" \
"libsisl-dev arm64 deinstall ok config-files
libsisl-dev amd64 install ok installed
libsisl-dev i386 install ok half-configured
"

RUN=("$CROSS" arm64)
arm64=(libc6:arm64 qt6-base-dev:arm64 qt6-wayland:arm64 libgtest-dev:arm64 libgmock-dev:arm64)
case_ "arm64 libraries installed for amd64 only are installed for arm64, without recommends" \
    "$(installs --no-install-recommends "${arm64[@]}")" \
"qt6-base-dev amd64 install ok installed
"
both=$(for p in "${arm64[@]}"; do printf '%s amd64 install ok installed\n%s arm64 install ok installed\n' "${p%:*}" "${p%:*}"; done)
case_ "arm64 libraries and the cross compiler installed: no apt-get" "" "$both
"
case_ "a missing cross compiler and emulator are installed for this machine" \
    "$(installs --no-install-recommends g++-aarch64-linux-gnu qemu-user)" \
"$both
g++-aarch64-linux-gnu none
qemu-user arm64 install ok installed
"
RUN=("$CROSS" windows)
case_ "MinGW-w64 and Wine missing: installed without recommends" \
    "$(installs --no-install-recommends g++-mingw-w64-x86-64 wine64)" \
"g++-mingw-w64-x86-64 none
wine64 none
"
case_ "Wine's fonts and NSIS missing: installed without recommends" \
    "$(installs --no-install-recommends fonts-wine nsis)" \
"fonts-wine none
nsis none
"
RUN=("$CROSS" web)
case_ "emscripten and the browsers missing: installed without recommends" \
    "$(installs --no-install-recommends emscripten chromium firefox-esr)" \
"emscripten none
chromium none
firefox-esr none
googletest all install ok installed
"
RUN=("$CROSS" clang)
case_ "clang missing: installed without recommends" \
    "$(installs --no-install-recommends clang)" \
"clang none
"

if [[ $FAILS -ne 0 ]]; then
    echo "FAIL: $FAILS case(s) failed"
    exit 1
fi
echo "PASS: all cases passed"
