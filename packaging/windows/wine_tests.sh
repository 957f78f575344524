#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-builds the data layer, the checker and their tests (and the fuzz
# corpus replays) for 64-bit Windows with MinGW-w64, and runs them with ctest
# under Wine; with --window, the window's tests (tests/ui) instead, against
# the cached Qt for Windows.
#
#   packaging/windows/wine_tests.sh [--window] BUILD_DIR [JOBS]
#
# GoogleTest is built for Windows from Debian's /usr/src/googletest into
# BUILD_DIR/googletest, once for each version of it. Wine runs in a temporary
# prefix with a temporary home, with one wineserver kept for the whole run and
# stopped at the end. Exits 77 when MinGW-w64, Wine or GoogleTest's sources
# are missing (scripts/deps.sh: VIALDEX_WINDOWS_PACKAGES, VIALDEX_WINE_PACKAGES),
# and with --window when the cached Qt for Windows is not built
# (packaging/windows/build.sh qt builds it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/test_support.sh"
source "$here/wine_session.sh"
root=$vialdex_root
window=
if [ "${1:-}" = --window ]; then
    window=1
    shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--window] BUILD_DIR [JOBS]" >&2; exit 2; }
build=$(realpath -m "$1")
jobs=${2:-$(vialdex_jobs)}
toolchain="$here/mingw-w64-x86_64.cmake"
gtest_src=/usr/src/googletest

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || missing+=(wine)
command -v wineserver >/dev/null || missing+=(wine64)
[ -f "$gtest_src/CMakeLists.txt" ] || missing+=(googletest)
[ ${#missing[@]} -eq 0 ] || vialdex_missing "the Windows tests need ${missing[*]}, not installed"
if [ -n "$window" ]; then
    vialdex_need_windows_qt "The Windows window tests"
    qt=$vialdex_windows_qt
fi

# Wine writes only below the temporary folder; of its own messages only the
# errors, which a failed test shows with its output.
vialdex_work_folder tmp "${TMPDIR:-/tmp}/vialdex-wine.XXXXXX"
vialdex_wine_environment "$tmp"
export VIALDEX_WINE_RUN=1
unset DISPLAY WAYLAND_DISPLAY
vialdex_start_wineserver "$tmp/wineboot.log"

# When a test fails: what Wine said while setting up the prefix, and the
# failed tests once more, with Wine's warnings too, to tell a fault that
# comes back from one that does not.
run_tests() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" && return 0
    echo "--- Wine setting up its prefix said:"
    cat "$tmp/wineboot.log"
    echo "--- the failed tests again (WINEDEBUG=err+all,warn+all):"
    WINEDEBUG=-all,err+all,warn+all ctest --test-dir "$1" --rerun-failed --output-on-failure || true
    return 1
}

gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown)
gtest="$build/googletest"
if [ "$(cat "$gtest/version" 2>/dev/null)" != "$gtest_version" ]; then
    echo "Building GoogleTest $gtest_version for Windows"
    rm -rf "$gtest"
    cmake -S "$gtest_src" -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest/build" -j "$jobs" >/dev/null
    cmake --install "$gtest/build" >/dev/null
    echo "$gtest_version" >"$gtest/version"
fi

if [ -n "$window" ]; then
    # Against the cached Qt's DLLs, found with the MinGW runtime's on Wine's
    # path; Qt finds its plugins beside its own DLLs. Wine passes no QT_*
    # variable on: the tests' main sets the offscreen platform itself.
    # The offscreen platform reads fonts from a folder, not from Windows:
    # the faces the Linux tests get, Nimbus Sans (Arial's metrics) and DejaVu,
    # given to it through the Windows user's environment (Wine drops QT_* of
    # its own).
    mkdir -p "$tmp/fonts"
    cp /usr/share/fonts/opentype/urw-base35/NimbusSans-*.otf /usr/share/fonts/truetype/dejavu/*.ttf \
        "$tmp/fonts/"
    wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "$(winepath -w "$tmp/fonts")" /f >/dev/null 2>&1
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$gcc_dir");$(winepath -w /usr/x86_64-w64-mingw32/lib)"
    export WINEPATH
    cmake -S "$root" -B "$build/window" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Debug -DVIALDEX_WERROR=ON -DVIALDEX_BUILD_GUI=ON \
        -DCMAKE_PREFIX_PATH="$qt;$gtest/install" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine_exec.sh" >/dev/null
    cmake --build "$build/window" -j "$jobs" --target vialdex_ui_tests vialdex_memory_policy_test
    run_tests "$build/window/tests/ui"
    exit
fi

# Linked statically, so that the tests need no MinGW runtime DLLs on Wine's
# path; the benchmarks (no Google Benchmark for Windows here) and the window
# are left out.
cmake -S "$root" -B "$build/vialdex" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Debug -DVIALDEX_WERROR=ON -DVIALDEX_BUILD_GUI=OFF \
    -DCMAKE_PREFIX_PATH="$gtest/install" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-static -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine_exec.sh" >/dev/null
cmake --build "$build/vialdex" -j "$jobs"
run_tests "$build/vialdex"
