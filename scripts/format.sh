#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Formats the C++ sources git tracks by .clang-format, in place; with --check
# it changes nothing and fails, naming each file that differs. The check
# skips (77) without clang-format-14 or outside a git work tree. Debian 12's
# clang-format 14 is named, since another version formats some lines
# differently.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"
root=$vialdex_root
check=0
case "${1:-}" in
    --check) check=1 ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
# What the check skips, formatting fails.
unavailable() {
    [ "$check" -eq 0 ] || skip "$1"
    echo "error: $1" >&2
    exit 1
}

clang_format=clang-format-14
if ! command -v "$clang_format" >/dev/null; then
    [ "$check" -eq 0 ] || vialdex_need_commands "$clang_format"
    unavailable "$clang_format is not installed (scripts/test.sh installs it)"
fi
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    unavailable "$root is not a git work tree, so no sources are tracked"

# Tracked and present: a file deleted but not yet committed is left out.
files=()
while IFS= read -r -d '' file; do
    [ -f "$root/$file" ] && files+=("$file")
done < <(git -C "$root" ls-files -z -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0

cd "$root"
if [ "$check" -eq 1 ]; then
    "$clang_format" --style=file --dry-run -Werror "${files[@]}" ||
        fail "the lines above differ from .clang-format; scripts/format.sh formats them"
else
    "$clang_format" --style=file -i "${files[@]}"
fi
