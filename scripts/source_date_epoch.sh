#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Prints the time every package stamps on what it builds, in seconds since
# 1970: SOURCE_DATE_EPOCH when the build is given one, else the date of the
# newest entry of packaging/changelog (a Debian changelog: newest first). The
# tree's own history is not asked, so a source archive without it builds the
# same bytes.
#
#   scripts/source_date_epoch.sh
set -euo pipefail
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    [[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]] ||
        { echo "SOURCE_DATE_EPOCH is not a number of seconds: $SOURCE_DATE_EPOCH" >&2; exit 1; }
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi
changelog="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/packaging/changelog"
# The trailer line of the first entry: " -- Name <address>  Date".
date=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$changelog" | head -n 1)
[ -n "$date" ] || { echo "no dated entry in $changelog" >&2; exit 1; }
date -u -d "$date" +%s
