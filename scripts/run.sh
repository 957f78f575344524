#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the program and starts it. Without a display it starts the program on
# a virtual X display, saves a screenshot of its window and ends it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
vialdex_install_missing "${VIALDEX_BUILD_PACKAGES[@]}" "${VIALDEX_QT_PACKAGES[@]}"

# The release preset of CMakePresets.json: a Release build in build/release.
build="$root/build/release"
cd "$root"
cmake --preset release
cmake --build --preset release -j "$(nproc)"
program="$build/program/vialdex"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting Vialdex on a virtual X display."
vialdex_install_missing "${VIALDEX_XVFB_PACKAGES[@]}"
shot="$build/vialdex-screenshot.png"
"$root/scripts/screenshot.sh" "$shot" "$program"
echo "Screenshot of the window: $shot"
