#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: reuse_test.sh SOURCE_DIR
# Every file git tracks states its copyright and licence, in a header or in
# .reuse/dep5, and every licence used has its text in LICENSES/: `reuse lint`
# finds nothing. It lints a copy of the tracked files as they stand in the
# work tree, so that build folders and files not yet added never count.
# Skips (77) without reuse or outside a git work tree.
set -euo pipefail
source=$(realpath "$1")
source "$source/scripts/test_support.sh"
vialdex_need_commands reuse
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    skip "$source is not a git work tree, so no files are tracked"

vialdex_work_folder copy
# Tracked and present: a file deleted but not yet committed is left out.
git -C "$source" ls-files -z | (cd "$source" && while IFS= read -r -d '' file; do
    if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
done) | tar -C "$source" --null -T - -cf - | tar -C "$copy" -xf -
# Without .git in the copy, reuse says it lints no repository: true, and noise.
reuse --root "$copy" lint 2> >(grep -v 'could not find supported VCS' >&2)
