#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Vialdex for 64-bit Windows on Debian with MinGW-w64 and makes
# vialdex-<version>-windows-x86_64.zip and vialdex-<version>-windows-x86_64.msi.
#
#   packaging/windows/build.sh [--build DIR] [--jobs N] [--msi-version V] [STAGE...]
#
# Stages, in order (qt, app, zip, msi and source when none is named):
#   qt         Qt 6 for Windows, built once from Debian's qt6-base source into
#              the cache and kept there as a tarball (skipped when cached)
#   app        Vialdex cross-built against it, in DIR/app
#   zip        the deploy folder DIR/deploy/vialdex-<version>-windows-x86_64
#              and DIR/vialdex-<version>-windows-x86_64.zip
#   msi        DIR/vialdex-<version>-windows-x86_64.msi from the deploy folder,
#              with wixl (msitools); --msi-version gives it another version
#   source     DIR/vialdex-<version>.tar.gz, the source the README names
#              (packaging/source_tarball.sh; only from a git checkout)
#   notes      DIR/notes/README.txt and DIR/notes/SOURCE.txt, the zip's README
#              and Qt source note as written (no Qt needed)
#   qt-prefix  prints the cached Qt's folder; exit 1 when it is not built
#
# DIR is build/windows unless given. The cache is
# ${VIALDEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/vialdex/windows}; its
# Qt is keyed on the qt6-base version, the configure line, the toolchain file,
# the Qt patch and qt_sources_used.py, so a change to any of them builds Qt
# again. Every time stamp is scripts/source_date_epoch.sh's.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/deps.sh"

build="$root/build/windows"
jobs=$(nproc)
msi_version=
stages=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$(realpath -m "$2"); shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --msi-version) msi_version=$2; shift 2 ;;
        qt | app | zip | msi | source | notes | qt-prefix) stages+=("$1"); shift ;;
        *) echo "usage: $0 [--build DIR] [--jobs N] [--msi-version V] [qt|app|zip|msi|source|notes|qt-prefix]..." >&2
           exit 2 ;;
    esac
done
[ ${#stages[@]} -eq 0 ] && stages=(qt app zip msi source)

cache=${VIALDEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vialdex/windows}
toolchain="$here/mingw-w64-x86_64.cmake"
qt_patch="$here/qt-wintab-optional.patch"
qt_collector="$here/qt_sources_used.py"
triplet=x86_64-w64-mingw32
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="vialdex-$version-windows-x86_64"

# The Qt plugins the program loads at run time, which no import table names,
# by their place under Qt's plugins folder: the platform, the style Qt picks
# on Windows 10 and 11, and the JPEG reader for the About box's logo. The
# smoke test checks under Wine that the program loads each of them from its
# own folder, and no other.
qt_plugins=(platforms/qwindows styles/qwindowsvistastyle imageformats/qjpeg)

# The installer's upgrade code: the same for every version, so that a newer
# package replaces an older one.
upgrade_code=3B6F1E52-8C0D-4E7A-9A55-2D41C7B0E9F3

# Only what the program and its window tests need: Core, Gui, Widgets, Test
# and the windows platform plugin. ICU is left out (the program has its own
# Windows-1252 table); OpenGL too (the widgets paint in software). direct2d
# stays: without it the link of qwindows.dll fails.
qt_configure=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -no-opengl -no-dbus -no-icu -no-pkg-config -no-feature-zstd
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-printsupport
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

# The version of the Debian source package that binary comes from, which the
# notes name (the same but for a rebuild's "+b1").
qt_source_version() {
    dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null
}

# A note of the zip from its template in this folder (licenses.py notes).
write_note() {
    python3 "$here/licenses.py" notes "$here/$1" "$2" VERSION="$version" \
        QT_SOURCE_PACKAGE=qt6-base QT_DEBIAN_VERSION="$(qt_source_version)" \
        QT_CONFIGURE="${qt_configure[*]} -- ${qt_cmake[*]}"
}

# The patch counts from its first file on: its heading is comment.
qt_key() {
    {
        echo "qt6-base $(qt_version)"
        echo "${qt_configure[*]} -- ${qt_cmake[*]}"
        cat "$toolchain" "$qt_collector"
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
    # What the licence notices are made from: the source's attribution files
    # and which sources each DLL was built from (the source goes below).
    python3 "$qt_collector" "$src" "$work/build" "$dir/attributions"
    # The licences and the change made to the source travel with the DLLs.
    mkdir -p "$dir/licenses"
    cp "$src"/LICENSES/*.txt "$dir/licenses/"
    cp "$qt_patch" "$dir/licenses/"
    cp "$src/debian/copyright" "$dir/licenses/debian-copyright.txt"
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

# Windows' own DLLs, as Wine has them: a DLL found neither there nor in the Qt
# or MinGW folders would be missing on the user's machine.
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

# Copies into $2 every DLL $1 needs that is found in the Qt or MinGW folders,
# and what those need in turn; the rest are Windows' own.
copy_dependencies() {
    local gcc_dir dirs dll dir found queue=("$1")
    gcc_dir=$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")
    dirs=("$(qt_dir)/bin" "$gcc_dir" "/usr/$triplet/lib")
    while [ ${#queue[@]} -gt 0 ]; do
        local next=()
        for file in "${queue[@]}"; do
            while read -r dll; do
                [ -e "$2/$dll" ] && continue
                found=
                for dir in "${dirs[@]}"; do
                    if [ -f "$dir/$dll" ]; then
                        cp "$dir/$dll" "$2/$dll"
                        next+=("$2/$dll")
                        found=1
                        break
                    fi
                done
                # api-ms-win-* and ext-ms-* name API sets, which Windows maps to its DLLs.
                if [ -z "$found" ] && [ -d "$wine_dlls" ] && [ ! -f "$wine_dlls/${dll,,}" ] &&
                    [[ ! "${dll,,}" =~ ^(api|ext)-ms- ]]; then
                    echo "$(basename "$file") needs $dll, which is neither Windows' nor ours" >&2
                    exit 1
                fi
            done < <(imported_dlls "$file")
        done
        queue=("${next[@]+"${next[@]}"}")
    done
}

crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# The licences of everything in the deploy folder $1; $2... are the Qt
# binaries in it, by their place in the Qt install (bin/Qt6Core.dll).
write_licenses() {
    local deploy=$1 qt tmp file gcc_ver
    shift
    qt=$(qt_dir)
    tmp="$build/licenses"
    rm -rf "$tmp"
    mkdir -p "$tmp" "$deploy/LICENSES" "$deploy/licenses-qt" "$deploy/licenses-mingw"

    # The program's own: its code under the GPL, its data and pictures.
    crlf /usr/share/common-licenses/GPL-3 "$deploy/COPYING.txt"
    for file in "$root"/LICENSES/*; do crlf "$file" "$deploy/LICENSES/$(basename "$file")"; done

    # Qt: the LGPL (and the GPL it builds on), the change made to the source,
    # where that source is kept, and the third-party code built into it.
    for file in LGPL-3.0-only.txt GPL-3.0-only.txt qt-wintab-optional.patch; do
        crlf "$qt/licenses/$file" "$deploy/licenses-qt/$file"
    done
    write_note qt_source.txt.in "$tmp/SOURCE.txt"
    crlf "$tmp/SOURCE.txt" "$deploy/licenses-qt/SOURCE.txt"
    python3 "$here/licenses.py" qt "$qt/attributions" "$tmp/THIRD-PARTY.txt" "$@" >/dev/null
    crlf "$tmp/THIRD-PARTY.txt" "$deploy/licenses-qt/THIRD-PARTY.txt"

    # The MinGW-w64 runtime: GCC's libraries under the GPL with the GCC
    # Runtime Library Exception, winpthreads and the C runtime's start-up code
    # (in every binary here) under their notices, all from Debian's copyright
    # files of the packages they come from.
    gcc_ver=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix-runtime)
    {
        echo "libgcc_s_seh-1.dll and libstdc++-6.dll are GCC's runtime libraries, from"
        echo "Debian's gcc-mingw-w64-x86-64-posix-runtime, version $gcc_ver."
        echo "Copyright (C) Free Software Foundation, Inc. They are under the GNU General"
        echo "Public License, version 3 or later (COPYING.txt in this folder's parent),"
        echo "with the GCC Runtime Library Exception, version 3.1:"
        echo
        sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/requirements of the license of GCC\.$/p' \
            /usr/share/doc/gcc-mingw-w64-base/copyright
    } >"$tmp/gcc-runtime.txt"
    grep -q '^1. Grant of Additional Permission.$' "$tmp/gcc-runtime.txt" ||
        { echo "no GCC Runtime Library Exception in Debian's gcc-mingw-w64-base copyright" >&2; exit 1; }
    local mingw_copyright=/usr/share/doc/mingw-w64-x86-64-dev/copyright
    local mingw_ver
    mingw_ver=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)
    python3 "$here/licenses.py" debian "$mingw_copyright" "$tmp/winpthreads.txt" \
        "winpthreads $mingw_ver (libwinpthread-1.dll)" \
        mingw-w64-libraries/winpthreads/'*' mingw-w64-libraries/winpthreads/include/ \
        mingw-w64-libraries/winpthreads/src/
    python3 "$here/licenses.py" debian "$mingw_copyright" "$tmp/mingw-w64-crt.txt" \
        "The MinGW-w64 C runtime $mingw_ver (its start-up code, in every .exe and .dll)" \
        '*' mingw-w64-crt/
    for file in gcc-runtime.txt winpthreads.txt mingw-w64-crt.txt; do
        crlf "$tmp/$file" "$deploy/licenses-mingw/$file"
    done
}

# Fails unless README.txt names every file and folder of the deploy folder
# and of its folders (the data's effect files aside, by their folders).
check_readme() {
    local deploy=$1 entry missing=()
    while read -r entry; do
        grep -qF "$(basename "$entry")" "$deploy/README.txt" || missing+=("$entry")
    done < <(cd "$deploy" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./||' | LC_ALL=C sort)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "README.txt.in does not name: ${missing[*]}" >&2
        exit 1
    fi
}

make_zip() {
    qt_ready || { echo "Qt for Windows is not built yet: run $0 qt" >&2; exit 1; }
    local exe="$build/app/program/vialdex.exe"
    [ -f "$exe" ] || { echo "no $exe: run $0 app" >&2; exit 1; }
    local qt deploy epoch plugin dll qt_binaries=()
    qt=$(qt_dir)
    deploy=$(deploy_dir)
    epoch=$("$root/scripts/source_date_epoch.sh")
    rm -rf "$build/deploy"
    mkdir -p "$deploy"
    cp "$exe" "$deploy/"
    cp -r "$root/data" "$deploy/data"
    for plugin in "${qt_plugins[@]}"; do
        mkdir -p "$deploy/$(dirname "$plugin")"
        cp "$qt/plugins/$plugin.dll" "$deploy/$plugin.dll"
        qt_binaries+=("plugins/$plugin.dll")
    done
    for file in "$deploy/vialdex.exe" "$deploy"/*/*.dll; do
        copy_dependencies "$file" "$deploy"
    done
    for dll in "$deploy"/*.dll; do
        [ -f "$qt/bin/$(basename "$dll")" ] && qt_binaries+=("bin/$(basename "$dll")")
    done
    # strip stamps each file it writes with SOURCE_DATE_EPOCH, else with the time.
    find "$deploy" -name '*.exe' -o -name '*.dll' | LC_ALL=C sort |
        SOURCE_DATE_EPOCH=$epoch xargs "$triplet-strip" --strip-unneeded

    write_licenses "$deploy" "${qt_binaries[@]}"
    write_note README.txt.in "$build/README.txt"
    crlf "$build/README.txt" "$deploy/README.txt"
    check_readme "$deploy"

    # The same bytes from the same source: one time stamp (UTC), one mode for
    # each kind, the names in one order, no extra fields.
    chmod -R u=rwX,go=rX "$deploy"
    find "$build/deploy" -exec touch -h -d "@$epoch" {} +
    rm -f "$build/$name.zip"
    (cd "$build/deploy" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$build/$name.zip")
    echo "Deploy folder: $deploy ($(du -sh "$deploy" | cut -f1))"
    echo "Zip: $build/$name.zip ($(du -h "$build/$name.zip" | cut -f1))"
}

# The installer, from the deploy folder: per user, into the user's programs
# folder, with a Start-menu entry. Its version is the project's unless
# --msi-version gives another (the upgrade test builds a later one).
make_msi() {
    local deploy package_version=${msi_version:-$version} wxs msi
    deploy=$(deploy_dir)
    [ -f "$deploy/vialdex.exe" ] || { echo "no $deploy: run $0 zip" >&2; exit 1; }
    vialdex_install_missing "${VIALDEX_WINDOWS_PACKAGES[@]}"
    msi="$build/vialdex-$package_version-windows-x86_64.msi"
    wxs="$build/msi"
    rm -rf "$wxs"
    mkdir -p "$wxs"
    # Every file of the deploy folder, one component each, by wixl-heat. wixl
    # takes the files' paths relative to the sources' folder. wixl-heat names
    # the folders by a hash of their absolute path: they are numbered in
    # order instead, so that every clone writes the same tables. (wixl itself
    # dates the summary information by the clock and gives it a random
    # package code: that stream alone differs between two builds.)
    (cd "$build/deploy" && find "$name" -type f | LC_ALL=C sort) |
        wixl-heat --prefix "$name/" --directory-ref INSTALLDIR --component-group AppFiles \
            --var var.DeployDir --win64 |
        perl -pe 's/\b(dir[0-9A-F]{32})\b/$id{$1} \/\/= "dir" . ++$n/ge' >"$wxs/files.wxs"
    cp "$here/vialdex.wxs" "$root/art/vialdex.ico" "$wxs/"
    SOURCE_DATE_EPOCH=$("$root/scripts/source_date_epoch.sh") \
        wixl --arch x64 -D Win64=yes -D Version="$package_version" -D DeployDir="../deploy/$name" \
        -D Icon=vialdex.ico -D UpgradeCode="$upgrade_code" \
        -D ProductCode="$(product_code "$package_version")" \
        -o "$msi" "$wxs/vialdex.wxs" "$wxs/files.wxs"
    echo "Installer: $msi ($(du -h "$msi" | cut -f1))"
}

deploy_dir() { echo "$build/deploy/$name"; }

# One product code for each version, the same on every build of it.
product_code() {
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
        "$upgrade_code" "vialdex $1"
}

for stage in "${stages[@]}"; do
    case "$stage" in
        qt) build_qt ;;
        app) build_app ;;
        zip) make_zip ;;
        msi) make_msi ;;
        source) bash "$root/packaging/source_tarball.sh" "$root" "$build" ;;
        notes)
            mkdir -p "$build/notes"
            write_note README.txt.in "$build/notes/README.txt"
            write_note qt_source.txt.in "$build/notes/SOURCE.txt"
            ;;
        qt-prefix) qt_ready && qt_dir ;;
    esac
done
