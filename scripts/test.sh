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

# Every tool is installed now: a test that finds one missing fails rather
# than skips (scripts/test_support.sh). What may still skip is what no
# package gives: Qt for Windows before packaging/windows/build.sh qt has
# built it, user namespaces where the kernel refuses them.
export VIALDEX_REQUIRE_ALL_TOOLS=1

# The test preset of CMakePresets.json: a Debug build in build/test with the
# sanitizers and warnings as errors.
# VIALDEX_JOBS, which the tests' own builds take too, or every processor.
jobs=${VIALDEX_JOBS:-$(nproc)}
cd "$root"
cmake --preset test
cmake --build --preset test -j "$jobs"
summary=build/test/Testing/Temporary/ctest-summary.txt
mkdir -p "$(dirname "$summary")"
status=0
ctest --preset test -j "$jobs" | tee "$summary" || status=$?

# ctest names the skipped tests but not why: each one's reason is its
# output's "SKIP: " line, or the line after GoogleTest's "Skipped", or else
# its last line, in LastTest.log. Only the list after the last "Total Test
# time" is this run's own: a failed test's output may hold a ctest of its own.
mapfile -t skipped < <(awk '
    /^Total Test time \(real\)/ { n = 0; list = 0; next }
    /^The following tests did not run:$/ { list = 1; next }
    list && /^[[:space:]]*[0-9]+ - .* \(Skipped\)$/ {
        sub(/^[[:space:]]*[0-9]+ - /, ""); sub(/ \(Skipped\)$/, ""); names[++n] = $0; next }
    { list = 0 }
    END { for (i = 1; i <= n; i++) print names[i] }' "$summary")
if [ ${#skipped[@]} -gt 0 ]; then
    echo
    echo "Skipped, and why:"
    for name in "${skipped[@]}"; do
        reason=$(awk -v name="$name" '
            /^[0-9]+\/[0-9]+ Test: / && substr($0, index($0, "Test: ") + 6) == name { inside = 1; next }
            inside && !out && /^Output:$/ { out = 1; getline; next }
            inside && out && /^<end of output>$/ { exit }
            inside && out && /^SKIP: / && skip == "" { skip = substr($0, 7) }
            inside && out && gtest && skip == "" && NF { skip = $0 }
            inside && out { gtest = /: Skipped$/ }
            inside && out && NF { last = $0 }
            END { print (skip != "" ? skip : last) }' build/test/Testing/Temporary/LastTest.log)
        echo "  $name: ${reason:-(it gave no reason)}"
    done
fi
exit "$status"
