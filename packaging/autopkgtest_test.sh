#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: autopkgtest_test.sh SOURCE_DIR WORK_DIR
# The packager's package as Debian tests it once built: autopkgtest runs
# debian/tests/control (the program from another folder on a virtual
# display, on Wayland, with the Orca screen reader) against the .deb that
# packager_build_test.sh left in WORK_DIR, on this machine (`-- null`).
# It installs the package and the tests' Depends with apt, so it needs root
# or sudo without a password; a vialdex package that was not installed
# before is removed again afterwards. Skips (77) without autopkgtest or such
# rights, and fails so under VIALDEX_REQUIRE_ALL_TOOLS=1.
set -euo pipefail
source=$(realpath "$1") work=$(realpath -m "$2")
source "$source/scripts/test_support.sh"
vialdex_need_commands autopkgtest
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null ||
        vialdex_missing "autopkgtest -- null installs the package: it needs root or sudo without a password"
    sudo=(sudo -n env DEBIAN_FRONTEND=noninteractive)
fi

debs=("$work"/vialdex_*.deb)
trees=("$work"/vialdex-*/debian/tests/control)
[ -f "${debs[0]}" ] && [ -f "${trees[0]}" ] ||
    fail "no package or source tree in $work: PackagerBuildPasses makes them"
tree=$(dirname "$(dirname "$(dirname "${trees[0]}")")")

installed=
dpkg-query -W -f='${Status}' vialdex 2>/dev/null | grep -q 'install ok installed' && installed=1
restore() {
    [ -n "$installed" ] || "${sudo[@]}" dpkg --purge vialdex >/dev/null 2>&1 || true
}
vialdex_on_exit restore
out=$work/autopkgtest
rm -rf "$out"
status=0
"${sudo[@]}" autopkgtest --output-dir "$out" "${debs[0]}" "$tree" -- null || status=$?
# 0: all passed; 2: some skipped, the rest passed (autopkgtest(1)).
echo "autopkgtest's summary:"
cat "$out/summary" 2>/dev/null || true
case $status in
    0) echo "The installed package passed its autopkgtest." ;;
    2) echo "The installed package passed its autopkgtest; the tests marked SKIP above could not run here." ;;
    *) fail "autopkgtest exited $status (its logs: $out)" ;;
esac
