#!/usr/bin/env bash
# Installs the built program as `make install` does, into a temporary DESTDIR, under two
# prefixes, and checks what lands where; validates the desktop entry; builds the Debian
# package into a temporary folder and checks its contents and its dependencies.
#
# Usage: install_test.sh BUILD_DIR
# Needs: cmake, cpack, dpkg-deb, dpkg-shlibdeps (dpkg-dev), desktop-file-validate
# (desktop-file-utils), ImageMagick's convert, readelf. Leaves nothing behind but the build
# folder's install_manifest.txt, which every CMake install writes.

set -u

BUILD=${1:-}
if [[ -z "$BUILD" || ! -f "$BUILD/cmake_install.cmake" ]]; then
    echo "FAIL: usage: $0 BUILD_DIR (got '${BUILD}')" >&2
    exit 2
fi
for tool in cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate convert readelf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: required tool '$tool' not found in PATH" >&2
        exit 2
    fi
done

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
    [[ "$(cd "$root" && find . -type f | sort)" == "$(printf './%s\n' "$@" | sort)" ]]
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

APP=bin/uniform-bsplines
ENTRY=share/applications/uniform-bsplines.desktop
ICON=share/icons/hicolor/scalable/apps/uniform-bsplines.svg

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
    check "the desktop entry is installed to $prefix/share/applications" test -f "$root$prefix/$ENTRY"
    check "the icon is installed to $prefix/share/icons/hicolor/scalable/apps" test -f "$root$prefix/$ICON"
    # Exactly these three: no test program, benchmark or library comes along.
    check "nothing else is installed under $prefix" \
        onlythese "$root" "${prefix#/}/$APP" "${prefix#/}/$ENTRY" "${prefix#/}/$ICON"
done

# --- the desktop entry and its icon ------------------------------------------
entry="$root/opt/bsplines/$ENTRY"
check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"
check "the entry starts uniform-bsplines with its icon, in Education, Science and Math" \
    haslines "$entry" "Type=Application" "Exec=uniform-bsplines" "Icon=uniform-bsplines" "Categories=Education;Science;Math;"
# The window's class is the executable's name; the entry names it so that the desktop ties the
# running window to the entry's icon.
check "the entry names the window's class" haslines "$entry" "StartupWMClass=uniform-bsplines"
check "the icon is an SVG that renders" renders "$root/opt/bsplines/$ICON" "SVG 64x64"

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
for f in "./usr/$APP" "./usr/$ENTRY" "./usr/$ICON"; do
    check "the package holds $f" haslines "$WORK/contents" "$f"
done
check "the package's executable belongs to root and runs for all" \
    grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/uniform-bsplines$' "$WORK/listing"
depends=$(dpkg-deb -f "$deb" Depends)
echo "info: Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    check "the package depends on $lib" grep -qxF "$lib" <<<"$(tr ',' '\n' <<<"$depends" | awk '{print $1}')"
done
# The executable's own architecture is that of the libc6 whose loader it names; a cross build's
# package must say so, not the build machine's.
loader=$(readelf -l "$root/opt/bsplines/$APP" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
arch=$(dpkg-query -S "$loader" 2>/dev/null | sed -n 's/^libc6:\([a-z0-9]*\): .*/\1/p')
echo "info: the executable loads through $loader, of libc6:$arch"
check "the package's architecture is its executable's" test "$(dpkg-deb -f "$deb" Architecture)" = "$arch"
dpkg-deb -I "$deb" >"$WORK/info"
check "dpkg-deb -I names the package uniform-bsplines, of section math" \
    haslines "$WORK/info" " Package: uniform-bsplines" " Section: math"

if [[ $FAILS -ne 0 ]]; then
    echo "FAIL: $FAILS check(s) failed"
    exit 1
fi
echo "PASS: all checks passed"
