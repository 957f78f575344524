#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: notes_test.sh WORK_DIR
# The zip's and the installer's notes name their sources, by their form
# (nothing can be fetched here): README.txt names Vialdex's source tarball
# and, with licenses-qt\SOURCE.txt, the Qt source used by the upstream
# release, the Debian source version and its address in Debian's snapshot
# archive, and the commands that fetch it from there. First, what licenses.py
# derives from a Debian version, for a table of versions, and what it
# refuses.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/test_support.sh"
root=$vialdex_root
work=$(realpath -m "$1")
vialdex_need_commands python3
rm -rf "$work"
mkdir -p "$work"

template=$work/derived.in
echo '@QT_VERSION@ @QT_SOURCE_FOLDER@ @QT_DSC@ @QT_SNAPSHOT@' >"$template"
derive() {
    python3 "$here/licenses.py" notes "$template" "$work/derived" QT_SOURCE_PACKAGE=qt6-base \
        QT_DEBIAN_VERSION="$1" && cat "$work/derived"
}
snapshot=https://snapshot.debian.org/package/qt6-base
while read -r version expected; do
    derived=$(derive "$version") || fail "licenses.py refused the version $version"
    [ "$derived" = "$expected" ] || fail "from $version: '$derived', not '$expected'"
done <<EOF
6.4.2+dfsg-10 6.4.2 qt6-base-6.4.2+dfsg qt6-base_6.4.2+dfsg-10.dsc $snapshot/6.4.2%2Bdfsg-10/
6.8.2+dfsg-9~bpo12+1 6.8.2 qt6-base-6.8.2+dfsg qt6-base_6.8.2+dfsg-9~bpo12+1.dsc $snapshot/6.8.2%2Bdfsg-9~bpo12%2B1/
6.9.0-1 6.9.0 qt6-base-6.9.0 qt6-base_6.9.0-1.dsc $snapshot/6.9.0-1/
EOF
for version in '' '6.4.2 dfsg-1' 'dfsg-1' '6.4.2/../x-1'; do
    if said=$(derive "$version" 2>&1); then
        fail "licenses.py took the version '$version': $said"
    fi
done
echo '@VERSION@ @NOT_GIVEN@' >"$template"
said=$(python3 "$here/licenses.py" notes "$template" "$work/derived" VERSION=1 2>&1) &&
    fail "a note with @NOT_GIVEN@ left was written: $said"
[[ "$said" == *"@NOT_GIVEN@"* ]] || fail "the refusal does not name @NOT_GIVEN@: $said"
echo "licenses.py derives the Qt release, folder, .dsc and snapshot address from a Debian version."

# The notes as the zip has them, from this machine's Qt.
debian_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null) ||
    vialdex_missing "qt6-base-dev-tools, whose Qt the zip is built against, is not installed"
bash "$here/build.sh" --build "$work/build" notes
readme=$work/build/notes/README.txt
source_note=$work/build/notes/SOURCE.txt
version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
release=$(sed -E 's/^[0-9]+://; s/^([0-9.]*[0-9]).*/\1/' <<<"$debian_version")
address=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' \
    "$debian_version")
address=$snapshot/$address/
[[ "$address" =~ ^https://snapshot\.debian\.org/package/qt6-base/[0-9A-Za-z.~%-]+/$ ]] ||
    fail "the snapshot address is not of its form: $address"
for file in "$readme" "$source_note"; do
    left=$(grep -o '@[A-Z_]*@' "$file" || true)
    [ -z "$left" ] || fail "$(basename "$file") keeps $left"
    for part in "Qt $release " "version $debian_version" "    $address"; do
        grep -qF -- "$part" "$file" || fail "$(basename "$file") does not say '$part'"
    done
done
grep -qF "is vialdex-$version.tar.gz" "$readme" || fail "README.txt does not name vialdex-$version.tar.gz"
grep -qF "offered beside this zip and the installer" "$readme" ||
    fail "README.txt does not say where the source tarball is"
for command in "debsnap --destdir . qt6-base $debian_version" \
    "dpkg-source -x qt6-base_${debian_version#*:}.dsc" "apt-get source qt6-base=$debian_version"; do
    grep -qF -- "$command" "$source_note" || fail "SOURCE.txt lacks the command: $command"
done
echo "README.txt names vialdex-$version.tar.gz; both notes name Qt $release, qt6-base $debian_version and $address."
