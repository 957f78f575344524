#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds everything with the sanitizers and warnings as errors, and runs every test,
# the long ones too (VIALDEX_HEAVY_TESTS: the packages built again, reproducibly
# and as a packager builds them, Wine, libFuzzer, REUSE), with the data layer,
# the checker and their tests also cross-built for Windows and run under Wine
# (the window for Windows too, once packaging/windows/build.sh has built Qt for
# Windows into its cache).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
mapfile -t build_depends < <(vialdex_debian_build_depends)
vialdex_install_missing "${VIALDEX_BUILD_PACKAGES[@]}" "${VIALDEX_QT_PACKAGES[@]}" \
    "${VIALDEX_XVFB_PACKAGES[@]}" googletest libgtest-dev \
    clang libclang-rt-14-dev libbenchmark-dev \
    "${VIALDEX_CHECK_PACKAGES[@]}" dpkg-dev file clang-format-14 \
    "${VIALDEX_WINDOWS_PACKAGES[@]}" "${VIALDEX_WINE_PACKAGES[@]}" \
    "${VIALDEX_WAYLAND_PACKAGES[@]}" "${VIALDEX_SCREEN_READER_PACKAGES[@]}" \
    "${VIALDEX_PACKAGER_PACKAGES[@]}" "${build_depends[@]}"

# The test preset of CMakePresets.json: a Debug build in build/test with the
# sanitizers and warnings as errors.
jobs=$(nproc)
cd "$root"
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
