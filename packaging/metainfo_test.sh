#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: metainfo_test.sh METAINFO
# The software-centre entry's summary fits in 35 characters, and it passes
# appstreamcli's pedantic validation with no note at all, with one
# exception: AppStream before 1.0 (Debian 12 has 0.16) does not know the
# <developer> element that 1.0 brought and notes it as an unknown tag. The entry keeps it for newer software centres, beside the
# <developer_name> that 0.16 reads.
set -euo pipefail
metainfo=$1
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_support.sh"
command -v appstreamcli >/dev/null ||
    vialdex_missing "appstreamcli (appstream) is not installed (scripts/test.sh installs it)"
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || {
    echo "$report"
    fail "appstreamcli validate failed"
}
echo "$report"
version=$(appstreamcli --version | grep -Eo '[0-9]+(\.[0-9]+)+' | head -n 1)
allowed='^$'
if dpkg --compare-versions "$version" lt 1.0; then
    allowed='^I: [^ ]+: unknown-tag developer$'
fi
notes=$(grep -E '^[EWIP]: ' <<<"$report" | grep -Ev "$allowed" || true)
[ -z "$notes" ] || fail "appstreamcli has notes on the metainfo: $notes"
# Software centres cut a summary after 35 characters.
summary=$(sed -n 's:.*<summary>\(.*\)</summary>.*:\1:p' "$metainfo")
[ "${#summary}" -le 35 ] || fail "the summary has ${#summary} characters, more than 35: $summary"
echo "The metainfo has no notes (AppStream $version)."
