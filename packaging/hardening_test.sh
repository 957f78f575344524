#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: hardening_test.sh BUILD_DIR
# Every program in the .deb that deb_test.sh made in BUILD_DIR with the
# release preset carries Debian's hardening (a position-independent
# executable, stack protector, fortified functions, read-only relocations,
# immediate binding): hardening-check --nocfprotection passes on each, as on
# Debian's own packages (Debian 12's flags add no control-flow protection).
# Skipped (77) without hardening-check (devscripts).
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_support.sh"
command -v hardening-check >/dev/null ||
    vialdex_missing "hardening-check (devscripts) is not installed (scripts/test.sh installs it)"
vialdex_need_commands dpkg-deb file
debs=("$build"/vialdex_*.deb)
# DebianPackageInstallsAndStarts makes it; had it failed, this would not run.
[ -f "${debs[0]}" ] || skip "no .deb in $build: DebianPackageInstallsAndStarts was skipped"
vialdex_work_folder work
dpkg-deb -x "${debs[0]}" "$work"
programs=$(cd "$work" && find . -type f -exec file {} + | sed -n 's/^\(\.[^:]*\): *ELF .*/\1/p' | sort)
for expected in ./usr/libexec/vialdex/vialdex ./usr/bin/vialdex-check-data; do
    grep -qx "$expected" <<<"$programs" || fail "the package has no program $expected: $programs"
done
for program in $programs; do
    report=$(hardening-check --nocfprotection "$work/$program" 2>&1) ||
        fail "hardening-check finds $program unhardened:
$report"
    echo "$program: hardened"
done
