#!/usr/bin/env bash
# Installs the built program as `make install` does, into a temporary DESTDIR, under two
# prefixes, and checks what lands where and that each file is sound of its kind; builds the
# Debian package into a temporary folder, checks its contents and its dependencies and lints it
# as Debian does; and configures the program alone, as a packager would, with the test and
# benchmark libraries made unfindable.
#
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
# Needs: cmake, cpack, dpkg-deb, dpkg-shlibdeps and dpkg-parsechangelog (dpkg-dev),
# desktop-file-validate (desktop-file-utils), appstreamcli (appstream), lintian, man (man-db),
# ImageMagick's convert, readelf, setsid. Leaves nothing behind but the build folder's
# install_manifest.txt, which every CMake install writes. INSTALL_TIME_LIMIT (default 120) bounds
# the run in seconds of an idle machine's time (scripts/loadclock.sh), times TEST_TIME_SCALE.

set -u

BUILD=${1:-}
SOURCE=${2:-}
if [[ -z "$BUILD" || ! -f "$BUILD/cmake_install.cmake" || ! -f "$SOURCE/LICENSE" ]]; then
    echo "FAIL: usage: $0 BUILD_DIR SOURCE_DIR (got '${BUILD}' '${SOURCE}')" >&2
    exit 2
fi
for tool in cmake cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate appstreamcli \
    lintian man convert readelf setsid; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: required tool '$tool' not found in PATH" >&2
        exit 2
    fi
done
# shellcheck source=scripts/loadclock.sh
source "$SOURCE/scripts/loadclock.sh"
boundtime "${INSTALL_TIME_LIMIT:-120}" "$0" "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/install_bsplines.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

FAILS=0
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds
    local what=$1
    shift
    if "$@" >"$WORK/check.log" 2>&1; then
        echo "PASS: $what"
    else
        echo "FAIL: $what"
        sed 's/^/    /' "$WORK/check.log"
        FAILS=$((FAILS + 1))
    fi
}

# onlythese ROOT FILE...: the files under ROOT are exactly these.
onlythese() {
    local root=$1
    shift
    diff <(cd "$root" && find . -type f | sort) <(printf './%s\n' "$@" | sort)
}
# haslines FILE LINE...: each line is one of the file's lines, whole.
haslines() {
    local file=$1 line
    shift
    for line in "$@"; do
        grep -qxF -- "$line" "$file" || { echo "no line '$line' in $file"; return 1; }
    done
}
# renders FILE FORMAT: ImageMagick reads the image and finds it of that format and size.
renders() {
    [[ "$(convert "$1" -format "%m %wx%h" info:)" == "$2" ]]
}
# quiet COMMAND...: runs it, shows what it said, and fails on any error or warning in it.
quiet() {
    local out
    out=$("$@" 2>&1)
    echo "$out"
    ! grep -qE '^ *(E|W): ' <<<"$out"
}

ID=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$SOURCE/data/uniform-bsplines.metainfo.xml")
APP=bin/uniform-bsplines
ENTRY=share/applications/uniform-bsplines.desktop
METAINFO=share/metainfo/$ID.metainfo.xml
ICONS=share/icons/hicolor
SVG=$ICONS/scalable/apps/uniform-bsplines.svg
SIZES=(16 22 24 32 48 64 128 256)
PNGS=()
for size in "${SIZES[@]}"; do
    PNGS+=("$ICONS/${size}x$size/apps/uniform-bsplines.png")
done
MANUAL=share/man/man1/uniform-bsplines.1.gz
DOC=share/doc/uniform-bsplines
FILES=("$APP" "$ENTRY" "$METAINFO" "$SVG" "${PNGS[@]}" "$MANUAL" "$DOC/copyright" "$DOC/changelog.gz")

# --- make install: DESTDIR and the prefix ----------------------------------
n=0
for prefix in /usr/local /opt/bsplines; do
    root="$WORK/root$((++n))"
    if ! DESTDIR="$root" cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" 2>&1; then
        echo "FAIL: install with prefix $prefix"
        cat "$WORK/install.log"
        exit 1
    fi
    check "the executable is installed to $prefix/bin" test -x "$root$prefix/$APP"
    # Exactly these: no test program, benchmark or library comes along.
    check "under $prefix: the executable, its entry, metadata, icons, manual, licence and changelog, nothing else" \
        onlythese "$root" "${FILES[@]/#/${prefix#/}/}"
done
top="$root/opt/bsplines"

# --- the desktop entry, the software centre metadata and the icons -----------
entry="$top/$ENTRY"
check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"
check "the entry starts uniform-bsplines with its icon, in Education and Math" \
    haslines "$entry" "Type=Application" "Exec=uniform-bsplines" "Icon=uniform-bsplines" "Categories=Education;Math;"
# Menus list a program once under each main category it names.
mains="AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility"
onemain() {
    [[ $(grep -oP '^Categories=\K.*' "$entry" | tr ';' '\n' | grep -cxF -f <(tr ' ' '\n' <<<"$mains")) -eq 1 ]]
}
check "the entry names one main category" onemain
# The window's class is the executable's name; the entry names it so that the desktop ties the
# running window to the entry's icon.
check "the entry names the window's class" haslines "$entry" "StartupWMClass=uniform-bsplines"
check "appstreamcli validates the metadata with its desktop entry, without error or warning" \
    quiet appstreamcli validate-tree --no-net --pedantic "$top"
check "the metadata launches the installed entry" \
    grep -qF "<launchable type=\"desktop-id\">$(basename "$ENTRY")</launchable>" "$top/$METAINFO"
check "the icon is an SVG that renders" renders "$top/$SVG" "SVG 64x64"
for png in "${PNGS[@]}"; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    check "the $size icon is a PNG of that size" renders "$top/$png" "PNG $size"
done

# --- the manual page ---------------------------------------------------------------
man --warnings -E UTF-8 -l -Tutf8 "$top/$MANUAL" 2>"$WORK/man.warnings" | col -b >"$WORK/man.txt"
check "man formats the manual page without a warning" test ! -s "$WORK/man.warnings"
check "the manual page names the program and has its sections" \
    grep -qF "uniform-bsplines - editor for clamped uniform B-spline curves" "$WORK/man.txt"
for section in SYNOPSIS DESCRIPTION OPTIONS CONTROLS COLOURS FILES; do
    check "the manual page has the section $section" haslines "$WORK/man.txt" "$section"
done

# --- the licence -------------------------------------------------------------------
copyright="$top/$DOC/copyright"
check "the copyright file is in the machine-readable format, MIT, by the authors" \
    haslines "$copyright" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "Files: *" "Copyright: 2026 The Uniform B-splines authors" "License: MIT"
licencetext() {
    diff <(sed -n '/^Permission/,$p' "$SOURCE/LICENSE") \
        <(sed -n '/^License: MIT$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
}
check "the copyright file holds LICENSE's text" licencetext
check "LICENSE gives the same copyright line" haslines "$SOURCE/LICENSE" "Copyright (c) 2026 The Uniform B-splines authors"

# --- make package --------------------------------------------------------------
if ! (cd "$BUILD" && cpack -G DEB -B "$WORK/package") >"$WORK/cpack.log" 2>&1; then
    echo "FAIL: cpack could not build the Debian package"
    cat "$WORK/cpack.log"
    exit 1
fi
debs=("$WORK"/package/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
    echo "FAIL: expected one .deb, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "info: built $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -c "$deb" >"$WORK/listing"
awk '{print $NF}' "$WORK/listing" >"$WORK/contents"
for f in "${FILES[@]}"; do
    check "the package holds ./usr/$f" haslines "$WORK/contents" "./usr/$f"
done
check "the package's executable belongs to root and runs for all" \
    grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/uniform-bsplines$' "$WORK/listing"
depends=$(dpkg-deb -f "$deb" Depends)
echo "info: Depends: $depends"
names() { tr ',' '\n' <<<"$1" | awk '{print $1}'; }
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    check "the package depends on $lib" grep -qxF "$lib" <<<"$(names "$depends")"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in fonts-liberation2 qt6-wayland; do
    check "the package recommends $p" grep -qxF "$p" <<<"$(names "$recommends")"
done
# The executable's own architecture is that of the libc6 whose loader it names; a cross build's
# package must say so, not the build machine's.
loader=$(readelf -l "$top/$APP" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
arch=$(dpkg-query -S "$loader" 2>/dev/null | sed -n 's/^libc6:\([a-z0-9]*\): .*/\1/p')
echo "info: the executable loads through $loader, of libc6:$arch"
check "the package's architecture is its executable's" test "$(dpkg-deb -f "$deb" Architecture)" = "$arch"
dpkg-deb -I "$deb" >"$WORK/info"
check "dpkg-deb -I names the package uniform-bsplines, of section math" \
    haslines "$WORK/info" " Package: uniform-bsplines" " Section: math"
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$top/$DOC/changelog.gz" >"$WORK/changelog"
check "the changelog's latest entry is the package's version, $version" \
    test "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" == "$version"
check "the metadata's latest release is the package's version" \
    grep -qF "<release version=\"$version\"" "$top/$METAINFO"
check "lintian --pedantic finds no error and no warning in the package" quiet lintian --pedantic -I "$deb"

# --- the program alone, as a packager builds it --------------------------------
alone="$WORK/alone"
check "the program configures without GoogleTest, Google Benchmark and Qt Test" \
    cmake -S "$SOURCE" -B "$alone" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
cmake --build "$alone" --target help 2>/dev/null | awk '/^\.\.\. /{print $2}' >"$WORK/targets"
check "that build makes the program" haslines "$WORK/targets" uniform-bsplines
check "that build makes no test or benchmark" \
    test -z "$(grep -E 'tests$|^bench$' "$WORK/targets")"
check "that build links the program with none of them" \
    test -z "$(grep -iE 'gtest|benchmark|Qt6Test' "$alone/app/CMakeFiles/uniform-bsplines.dir/link.txt")"

if [[ $FAILS -ne 0 ]]; then
    echo "FAIL: $FAILS check(s) failed"
    exit 1
fi
echo "PASS: all checks passed"
