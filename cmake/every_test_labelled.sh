#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# every_test_labelled.sh CTEST BUILD_DIR: fails naming each test of BUILD_DIR
# without a label, which no preset that picks by label would run. ctest lists
# them from a copy of the build's test files: a ctest run in BUILD_DIR itself
# would write over the LastTest.log of the run this test is part of.
set -eu
ctest=$1 build=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$copy" \;)
listed=$("$ctest" --test-dir "$copy" -N -LE .)
if echo "$listed" | grep 'Test *#'; then
    echo 'FAIL: these tests have no label'
    exit 1
fi
echo "$listed" | grep -q 'Total Tests: 0' || { echo "FAIL: ctest listed no total: $listed"; exit 1; }
echo "Every test has a label."
