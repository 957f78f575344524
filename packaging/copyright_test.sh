#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: copyright_test.sh COPYRIGHT LICENSES_DIR
# The Debian copyright file spells out each licence that Debian's
# common-licenses lacks; each such text is the one in LICENSES/, word for
# word, in the file's form (lines indented by one space, an empty line " .").
set -euo pipefail
copyright=$1 licenses=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for id in CC-BY-SA-4.0; do
    # The stand-alone paragraph "License: ID" and its indented lines.
    text=$(awk -v id="$id" '
        $0 == "License: " id && previous == "" { inside = 1; next }
        { previous = $0 }
        inside && !/^ / { exit }
        inside { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' "$copyright")
    [ -n "$text" ] || fail "$copyright has no text for $id"
    diff -u <(cat "$licenses/$id.txt") <(printf '%s\n' "$text") ||
        fail "$copyright's text for $id differs from $licenses/$id.txt (- LICENSES, + copyright)"
done
echo "The copyright file holds the licence texts of LICENSES/."
