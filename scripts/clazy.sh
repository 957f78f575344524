#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs clazy, the Qt-aware checks of clang, on the program's sources (src/)
# as BUILD_DIR compiles them (its compile_commands.json), and fails naming
# each finding. Skips (77) without clazy-standalone; scripts/test.sh installs
# it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/test_support.sh"
root=$vialdex_root
build=${1:?usage: $0 BUILD_DIR}
command -v clazy-standalone >/dev/null ||
    vialdex_missing "clazy-standalone is not installed (the clazy package; scripts/test.sh installs it)"
database="$build/compile_commands.json"
[ -f "$database" ] || { echo "error: no $database (CMAKE_EXPORT_COMPILE_COMMANDS)" >&2; exit 1; }

# Levels 0 to 2, less two checks that have no real finding here:
# - copyable-polymorphic: the data layer's errors are exceptions, which a
#   throw copies; they are caught by reference only.
# - ctor-missing-parent-argument: the style the application takes over
#   (HintTimingStyle) has no parent to take.
checks=level2,no-copyable-polymorphic,no-ctor-missing-parent-argument

# The sources under src/ that this build compiles (found without git, as a
# source package has none).
files=()
while IFS= read -r -d '' file; do
    grep -qF "\"file\": \"$file\"" "$database" && files+=("$file")
done < <(find "$root/src" -name '*.cpp' -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "error: $database compiles no file of src/" >&2; exit 1; }

vialdex_work_folder work
out=$work/clazy.out
status=0
printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P 4 clazy-standalone -p "$build" -checks="$checks" >"$out" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q -e 'warning:' -e 'error:' "$out"; then
    cat "$out"
    echo "clazy: findings in src/ (or clazy failed, status $status)" >&2
    exit 1
fi
echo "clazy: ${#files[@]} files of src/ clean ($checks)"
