#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: packager_build_test.sh SOURCE_DIR WORK_DIR
# What a distribution starts from: a git archive of HEAD, the committed
# sources, as the .orig.tar.gz of a 3.0 (quilt) source package, with
# packaging/debian added as debian/, built as a packager does,
# `dpkg-buildpackage -us -uc`, with the build's own tests on. The build
# passes, and lintian, pedantic, has nothing to say on the source package
# (.dsc), the binary package and the upload (.changes) but that its first
# changelog entry closes no bug. Leaves WORK_DIR/vialdex_*.deb and the tree
# for the autopkgtest (autopkgtest_test.sh). Skips (77) without debhelper or
# the build's dependencies.
set -euo pipefail
source=$(realpath "$1") work=$2
source "$source/scripts/test_support.sh"
vialdex_need_commands git dpkg-buildpackage dpkg-checkbuilddeps dh lintian
git -C "$source" rev-parse --verify -q HEAD >/dev/null ||
    skip "$source is no git work tree with a commit to archive"
if ! unmet=$(dpkg-checkbuilddeps "$source/packaging/debian/control" 2>&1); then
    vialdex_missing "$unmet (scripts/test.sh installs them)"
fi

rm -rf "$work"
version=$(dpkg-parsechangelog -l "$source/packaging/debian/changelog" -S Version)
upstream=${version%-*}
tree=vialdex-$upstream
mkdir -p "$work"
# git writes no time but the commit's into the archive.
git -C "$source" archive --format=tar.gz --prefix="$tree/" -o "$work/vialdex_$upstream.orig.tar.gz" HEAD
tar -C "$work" -xzf "$work/vialdex_$upstream.orig.tar.gz"
tree=$work/$tree
cp -r "$tree/packaging/debian" "$tree/debian"

# As a packager's machine runs it: the build's output to a log, shown when
# it fails; nothing of the test build's environment but the path and the
# number of cores.
log=$work/build.log
started=$(date +%s)
if ! (cd "$tree" && env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 \
        DEB_BUILD_OPTIONS="parallel=$(vialdex_jobs)" dpkg-buildpackage -us -uc) >"$log" 2>&1; then
    tail -n 200 "$log"
    fail "dpkg-buildpackage failed (the whole log: $log)"
fi
echo "dpkg-buildpackage passed in $(( $(date +%s) - started )) s; its tests:"
grep -E '^[0-9]+% tests passed|^The following tests did not run|Skipped' "$log" || true
grep -q 'tests passed' "$log" || fail "dpkg-buildpackage ran no tests"
# The package build has none of the desktop tests' tools: what needs them
# is left to the autopkgtest, and what else skips says why.
if grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: (ProgramStartsFromAnotherFolder|ProgramRunsOnWayland|ScreenReaderHearsTheProgram) ' "$log"; then
    fail "the package build ran a desktop test, which is the autopkgtest's"
fi

debs=("$work"/vialdex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "dpkg-buildpackage made no single .deb: ${debs[*]}"
changes=("$work"/vialdex_"${version}"_*.changes)
[ ${#changes[@]} -eq 1 ] && [ -f "${changes[0]}" ] || fail "dpkg-buildpackage made no single .changes: ${changes[*]}"
grep -q "vialdex_$version.dsc$" "${changes[0]}" || fail "the .changes has no .dsc: $(cat "${changes[0]}")"
# The one note allowed: a first upload to a distribution closes its
# "intent to package" bug, whose number only the distribution gives. The
# .changes names the .dsc and the .deb, which lintian checks with it.
lintian --pedantic --fail-on error,warning,pedantic --suppress-tags initial-upload-closes-no-bugs \
    "${changes[0]}" || fail "lintian has notes on the packager's packages"
echo "lintian, pedantic, has no notes on $(basename "${changes[0]}"), its .dsc and its .deb."
