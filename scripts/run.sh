#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
vialdex_install_missing "${VIALDEX_BUILD_PACKAGES[@]}"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIALDEX_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
echo "The potion data library is built; the window can't be started yet."
