#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: exported_names_test.sh CMAKE BUILD_DIR APP_ID PROGRAM
# One application id names everything the package exports to the desktop,
# as sandboxed app formats require: installed from the build folder into a
# temporary prefix, every file under share/applications, share/icons and
# share/metainfo is named APP_ID.<extension>; the desktop entry's icon, the
# software-centre entry's id and launchable are the id; the old desktop id
# stays in <provides>; and the program sets the id as its desktop file name
# (its Wayland app id).
set -euo pipefail
cmake=$1 build=$2 id=$3 program=$4
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_support.sh"
vialdex_work_folder prefix
"$cmake" --install "$build" --prefix "$prefix" --component Unspecified >/dev/null

exported=$(cd "$prefix/share" && find applications icons metainfo -type f | LC_ALL=C sort)
[ -n "$exported" ] || fail "nothing installed under share/applications, share/icons or share/metainfo"
while read -r file; do
    name=$(basename "$file")
    case $name in
        "$id".desktop | "$id".png | "$id".svg | "$id".metainfo.xml) ;;
        *) fail "share/$file is not named by the application id $id" ;;
    esac
done <<<"$exported"
for file in applications/"$id".desktop metainfo/"$id".metainfo.xml icons/hicolor/scalable/apps/"$id".svg; do
    grep -qxF "$file" <<<"$exported" || fail "share/$file is not installed; installed: $exported"
done

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "the desktop entry's icon is $icon, not $id"
component=$(sed -n 's:^  <id>\(.*\)</id>$:\1:p' "$metainfo")
[ "$component" = "$id" ] || fail "the component id is $component, not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qF '<id>org.vialdex.Vialdex.desktop</id>' "$metainfo" ||
    fail "the metainfo's <provides> lost the old desktop id org.vialdex.Vialdex.desktop"

# Qt keeps the string literal in UTF-16.
strings -e l "$program" | grep -qxF "$id" ||
    fail "$program does not carry $id as its desktop file name"
echo "Every exported name is $id's:"
echo "$exported"
