#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: reuse_test.sh SOURCE_DIR
# Every file of the source tree states its copyright and licence, in a header
# or in .reuse/dep5, and every licence used has its text in LICENSES/:
# `reuse lint` finds nothing. In a git work tree reuse leaves out what git
# ignores (the build folders); a tree without git is linted as a copy
# without its build folders.
set -euo pipefail
source=$(realpath "$1")

command -v reuse >/dev/null || { echo "FAIL: reuse is not installed (scripts/test.sh installs it)" >&2; exit 1; }
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    exec reuse --root "$source" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$source" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
reuse --root "$copy" lint
