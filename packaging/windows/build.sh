#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Vialdex for 64-bit Windows on Debian with MinGW-w64 and makes
# vialdex-<version>-windows-x86_64.zip.
#
#   packaging/windows/build.sh [--build DIR] [--jobs N] [STAGE...]
#
# Stages, in order (all three when none is named):
#   qt         Qt 6 for Windows, built once from Debian's qt6-base source into
#              the cache and kept there as a tarball (skipped when cached)
#   app        Vialdex cross-built against it, in DIR/app
#   zip        the deploy folder DIR/deploy/vialdex-<version>-windows-x86_64
#              and DIR/vialdex-<version>-windows-x86_64.zip
#   qt-prefix  prints the cached Qt's folder; exit 1 when it is not built
#
# DIR is build/windows unless given. The cache is
# ${VIALDEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/vialdex/windows}; its
# Qt is keyed on the qt6-base version, the configure line, the toolchain file
# and the Qt patch, so a change to any of them builds Qt again.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/deps.sh"

build="$root/build/windows"
jobs=$(nproc)
stages=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$(realpath -m "$2"); shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        qt | app | zip | qt-prefix) stages+=("$1"); shift ;;
        *) echo "usage: $0 [--build DIR] [--jobs N] [qt|app|zip|qt-prefix]..." >&2; exit 2 ;;
    esac
done
[ ${#stages[@]} -eq 0 ] && stages=(qt app zip)

cache=${VIALDEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vialdex/windows}
toolchain="$here/mingw-w64-x86_64.cmake"
qt_patch="$here/qt-wintab-optional.patch"
triplet=x86_64-w64-mingw32
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="vialdex-$version-windows-x86_64"

# Only what the program needs: Core, Gui, Widgets and the windows platform
# plugin. ICU is left out (the program has its own Windows-1252 table);
# OpenGL too (the widgets paint in software). direct2d stays: without it the
# link of qwindows.dll fails.
qt_configure=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -no-icu -no-pkg-config -no-feature-zstd
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-testlib
    -no-feature-concurrent -no-feature-xml -no-feature-vulkan
    -nomake examples -nomake tests
)
# After "--", for CMake (the toolchain file is keyed on its text, not its path).
qt_cmake=(-DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir")

# The host Qt's version: its moc, rcc and uic build the Windows Qt, so the
# source must be the same version.
qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null
}

# The patch counts from its first file on: its heading is comment.
qt_key() {
    {
        echo "qt6-base $(qt_version)"
        echo "${qt_configure[*]} -- ${qt_cmake[*]}"
        cat "$toolchain"
        sed -n '/^--- /,$p' "$qt_patch"
    } | sha256sum | cut -c1-16
}

qt_dir() { echo "$cache/qt-$(qt_key)"; }
qt_tarball() { echo "$cache/qt6-base-$(qt_version | tr ':~' '__')-windows-x86_64-$(qt_key).tar.xz"; }

# The cached Qt, unpacked from its tarball when needed.
qt_ready() {
    local dir tarball
    dir=$(qt_dir)
    tarball=$(qt_tarball)
    [ -f "$dir/.complete" ] && return 0
    [ -f "$tarball" ] || return 1
    rm -rf "$dir"
    mkdir -p "$cache"
    tar -C "$cache" -xJf "$tarball"
    touch "$dir/.complete"
}

# apt-get source needs a deb-src entry: the machine's own deb entries, as
# deb-src, in a file of their own.
ensure_deb_src() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # A machine set up by the installer has one-line entries in sources.list.
    if [ -f /etc/apt/sources.list ] && grep -Eq '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
        echo "Adding deb-src entries from /etc/apt/sources.list"
        sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list |
            "${sudo[@]}" tee /etc/apt/sources.list.d/vialdex-deb-src.list >/dev/null
        "${sudo[@]}" apt-get update -qq
        return 0
    fi
    local sources=(/etc/apt/sources.list.d/*.sources)
    [ -e "${sources[0]}" ] || { echo "no apt sources to derive deb-src from" >&2; return 1; }
    echo "Adding deb-src entries from ${sources[*]}"
    awk 'BEGIN { RS = ""; ORS = "" }
         {
             keep = 0; out = ""
             n = split($0, line, "\n")
             for (i = 1; i <= n; i++) {
                 if (line[i] ~ /^#/) continue
                 if (line[i] ~ /^Types:/) {
                     if ((" " substr(line[i], 7) " ") ~ /[ \t]deb[ \t]/) keep = 1
                     line[i] = "Types: deb-src"
                 }
                 out = out line[i] "\n"
             }
             if (keep) print out "\n"
         }' "${sources[@]}" |
        "${sudo[@]}" tee /etc/apt/sources.list.d/vialdex-deb-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
}

build_qt() {
    if qt_ready; then
        echo "Qt for Windows: cached in $(qt_dir)"
        return 0
    fi
    vialdex_install_missing "${VIALDEX_WINDOWS_PACKAGES[@]}"
    ensure_deb_src
    local ver dir tarball work src start
    ver=$(qt_version)
    dir=$(qt_dir)
    tarball=$(qt_tarball)
    work="$cache/work-$(qt_key)"
    echo "Qt for Windows: building qt6-base $ver into $dir"
    rm -rf "$work" "$dir"
    mkdir -p "$work/build"
    (cd "$work" && apt-get source -qq "qt6-base=$ver")
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
    patch -d "$src" -p1 <"$qt_patch"

    # The output goes to a log, shown only when a step fails.
    local log="$work/build.log"
    start=$SECONDS
    (cd "$work/build" && "$src/configure" -prefix "$dir" "${qt_configure[@]}" -- \
        "${qt_cmake[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain") >"$log" 2>&1 ||
        { tail -n 60 "$log" >&2; echo "Qt's configure failed; its log: $log" >&2; exit 1; }
    echo "Qt for Windows: configured in $((SECONDS - start)) s"
    start=$SECONDS
    cmake --build "$work/build" --parallel "$jobs" >"$log" 2>&1 ||
        { grep -E -B2 -A12 'error:|FAILED:' "$log" | head -n 80 >&2; echo "Qt's build failed; its log: $log" >&2; exit 1; }
    echo "Qt for Windows: built in $((SECONDS - start)) s"
    cmake --install "$work/build" >/dev/null
    # The licences and the change made to the source travel with the DLLs.
    mkdir -p "$dir/licenses"
    cp "$src"/LICENSES/*.txt "$dir/licenses/"
    cp "$qt_patch" "$dir/licenses/"
    echo "qt6-base $ver (Debian source package), built with: configure ${qt_configure[*]} -- ${qt_cmake[*]}" \
        >"$dir/licenses/SOURCE.txt"

    tar -C "$cache" -cf - "$(basename "$dir")" | xz -T0 -6 >"$tarball.part"
    mv "$tarball.part" "$tarball"
    touch "$dir/.complete"
    rm -rf "$work"
    echo "Qt for Windows: $(du -sh "$dir" | cut -f1) installed, $(du -h "$tarball" | cut -f1) as $tarball"
}

build_app() {
    qt_ready || { echo "Qt for Windows is not built yet: run $0 qt" >&2; exit 1; }
    vialdex_install_missing "${VIALDEX_WINDOWS_PACKAGES[@]}"
    cmake -S "$root" -B "$build/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$(qt_dir)" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DVIALDEX_BUILD_TESTS=OFF -DVIALDEX_WERROR=ON >/dev/null
    cmake --build "$build/app" --parallel "$jobs" --target vialdex
}

# The DLLs a Windows binary imports, one a line.
imported_dlls() {
    "$triplet-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Copies into $2 every DLL $1 needs that is found in the Qt or MinGW folders,
# and what those need in turn; the rest are Windows' own.
copy_dependencies() {
    local gcc_dir dirs dll dir queue=("$1")
    gcc_dir=$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")
    dirs=("$(qt_dir)/bin" "$gcc_dir" "/usr/$triplet/lib")
    while [ ${#queue[@]} -gt 0 ]; do
        local next=()
        for file in "${queue[@]}"; do
            while read -r dll; do
                [ -e "$2/$dll" ] && continue
                for dir in "${dirs[@]}"; do
                    if [ -f "$dir/$dll" ]; then
                        cp "$dir/$dll" "$2/$dll"
                        next+=("$2/$dll")
                        break
                    fi
                done
            done < <(imported_dlls "$file")
        done
        queue=("${next[@]+"${next[@]}"}")
    done
}

crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

make_zip() {
    qt_ready || { echo "Qt for Windows is not built yet: run $0 qt" >&2; exit 1; }
    local exe="$build/app/program/vialdex.exe"
    [ -f "$exe" ] || { echo "no $exe: run $0 app" >&2; exit 1; }
    local qt deploy
    qt=$(qt_dir)
    deploy="$build/deploy/$name"
    rm -rf "$build/deploy"
    mkdir -p "$deploy/platforms" "$deploy/styles"
    cp "$exe" "$deploy/"
    cp -r "$root/data" "$deploy/data"
    cp "$qt/plugins/platforms/qwindows.dll" "$deploy/platforms/"
    cp "$qt"/plugins/styles/*.dll "$deploy/styles/"
    for file in "$deploy/vialdex.exe" "$deploy"/platforms/*.dll "$deploy"/styles/*.dll; do
        copy_dependencies "$file" "$deploy"
    done
    find "$deploy" -name '*.exe' -o -name '*.dll' | xargs "$triplet-strip" --strip-unneeded

    # Licences: the program's, and Qt's with the change made to its source.
    if [ -d "$root/LICENSES" ]; then
        mkdir -p "$deploy/LICENSES"
        for file in "$root"/LICENSES/*; do crlf "$file" "$deploy/LICENSES/$(basename "$file")"; done
    fi
    crlf /usr/share/common-licenses/GPL-3 "$deploy/COPYING.txt"
    mkdir -p "$deploy/licenses-qt"
    for file in "$qt"/licenses/*; do crlf "$file" "$deploy/licenses-qt/$(basename "$file")"; done
    sed -e '/^#/d' -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$(qt_version)/g" "$here/README.txt.in" >"$build/README.txt"
    crlf "$build/README.txt" "$deploy/README.txt"

    rm -f "$build/$name.zip"
    (cd "$build/deploy" && zip -qr -X "$build/$name.zip" "$name")
    echo "Deploy folder: $deploy ($(du -sh "$deploy" | cut -f1))"
    echo "Zip: $build/$name.zip ($(du -h "$build/$name.zip" | cut -f1))"
}

for stage in "${stages[@]}"; do
    case "$stage" in
        qt) build_qt ;;
        app) build_app ;;
        zip) make_zip ;;
        qt-prefix) qt_ready && qt_dir ;;
    esac
done
