#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: copyright_test.sh COPYRIGHT LICENSES_DIR
# The Debian copyright file spells out each licence that Debian's
# common-licenses lacks; each such text is the one in LICENSES/, word for
# word, in the file's form (lines indented by one space, an empty line " .",
# tabs expanded to spaces, as the format wants no tabs). It gives each file
# the licence the file's own SPDX header names.
set -euo pipefail
copyright=$1 licenses=$2
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_support.sh"
for id in CC-BY-SA-4.0; do
    # The stand-alone paragraph "License: ID" and its indented lines.
    text=$(awk -v id="$id" '
        $0 == "License: " id && previous == "" { inside = 1; next }
        { previous = $0 }
        inside && !/^ / { exit }
        inside { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' "$copyright")
    [ -n "$text" ] || fail "$copyright has no text for $id"
    diff -u <(expand -t 8 "$licenses/$id.txt") <(printf '%s\n' "$text") ||
        fail "$copyright's text for $id differs from $licenses/$id.txt (- LICENSES, + copyright)"
done
grep -n "$(printf '\t')" "$copyright" && fail "$copyright has tabs (lintian: tab-in-license-text)"
echo "The copyright file holds the licence texts of LICENSES/."

# The copyright file and the files' own SPDX headers name one licence: for
# each file with a header, the last Files: paragraph whose pattern matches
# it (a * matches any characters, / too) gives the same licence.
root=$(dirname "$(realpath "$licenses")")
patterns=$(awk '
    /^Files:/ { files = 1; license = ""; list = substr($0, 7); next }
    files && /^ / { list = list " " $0; next }
    files && /^License:/ { print substr($0, 10) "\t" list; files = 0; next }
    files && /^[A-Za-z-]+:/ { next }
    /^$/ { files = 0 }' "$copyright")
disagree=()
# Split, so that REUSE does not read this line as this file's own header.
tag=SPDX-License-''Identifier
while IFS= read -r -d '' file; do
    spdx=$(head -n 6 "$root/$file" | sed -n "s/.*$tag: \([^ ]*\).*/\1/p" | head -n 1)
    [ -n "$spdx" ] || continue
    debian=
    while IFS=$'\t' read -r license list; do
        read -ra list <<<"$list"
        for pattern in "${list[@]}"; do
            # shellcheck disable=SC2053
            [[ $file == $pattern ]] && debian=$license
        done
    done <<<"$patterns"
    [ "$debian" = GPL-3+ ] && debian=GPL-3.0-or-later
    [ "$debian" = "$spdx" ] || disagree+=("$file: $spdx in its header, ${debian:-nothing} in $copyright")
done < <(cd "$root" && find . \( -name .git -o -name 'build' -o -name 'obj-*' -o -path ./debian \) -prune -o \
    -type f -print0 | sed -z 's|^\./||')
[ ${#disagree[@]} -eq 0 ] || fail "$(printf '%s\n' "${disagree[@]}")"
echo "The copyright file gives every file the licence of its SPDX header."
