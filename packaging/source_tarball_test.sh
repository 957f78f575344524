#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: source_tarball_test.sh SOURCE_DIR WORK_DIR
# packaging/source_tarball.sh on a small git checkout made here (one commit,
# a program, a folder, a file not committed, git's tar.umask set to follow the
# umask): the tarball is named by the project's version, holds exactly the
# commit's files under one folder, with the commit's id and time, folders
# 0755 and files 0644 or 0755, and is the same bytes under umask 022 and 077
# and with changes not committed. Outside a checkout's top folder, or before
# its first commit, it makes none and says why. Made from SOURCE_DIR, when
# that is a checkout, it is the .orig.tar.gz from which dpkg-source builds
# the 3.0 (quilt) source package with packaging/debian.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project=$(realpath "$1")
work=$(realpath -m "$2")
source "$here/../scripts/test_support.sh"
vialdex_need_commands git
rm -rf "$work"
mkdir -p "$work"
# No settings of the machine's or the user's.
export GIT_CONFIG_NOSYSTEM=1 HOME=$work/home
export GIT_AUTHOR_NAME=Tester GIT_AUTHOR_EMAIL=tester@example.invalid
export GIT_COMMITTER_NAME=Tester GIT_COMMITTER_EMAIL=tester@example.invalid
export GIT_AUTHOR_DATE='2026-03-04 05:06:07 +0000' GIT_COMMITTER_DATE='2026-03-04 05:06:07 +0000'
make_tarball() { bash "$here/source_tarball.sh" "$@" 2>&1; }

repo=$work/checkout
mkdir -p "$repo/src/deep" "$HOME"
git init -q "$repo"
git -C "$repo" config tar.umask user
printf 'project(Vialdex VERSION 9.8.7 LANGUAGES CXX)\n' >"$repo/CMakeLists.txt"
printf '#!/bin/sh\necho run\n' >"$repo/run.sh"
chmod 0755 "$repo/run.sh"
echo deep >"$repo/src/deep/file.txt"

# Before the first commit there is nothing to archive.
said=$(make_tarball "$repo" "$work/none")
[[ "$said" == *"no commit yet"* ]] && [ ! -e "$work/none" ] ||
    fail "before any commit: '$said', and $(ls "$work/none" 2>/dev/null)"
git -C "$repo" add -A
git -C "$repo" commit -q -m "The first commit"
commit=$(git -C "$repo" rev-parse HEAD)

(umask 022 && make_tarball "$repo" "$work/022") >/dev/null
tarball=$work/022/vialdex-9.8.7.tar.gz
[ -f "$tarball" ] || fail "no vialdex-9.8.7.tar.gz: $(ls "$work/022")"
[ "$(gzip -dc "$tarball" | { git get-tar-commit-id; cat >/dev/null; })" = "$commit" ] || fail "the tarball names another commit"
listing=$(TZ=UTC tar -tvzf "$tarball" | awk '{ print $1, $4, $5, $6 }')
expected="drwxr-xr-x 2026-03-04 05:06 vialdex-9.8.7/
-rw-r--r-- 2026-03-04 05:06 vialdex-9.8.7/CMakeLists.txt
-rwxr-xr-x 2026-03-04 05:06 vialdex-9.8.7/run.sh
drwxr-xr-x 2026-03-04 05:06 vialdex-9.8.7/src/
drwxr-xr-x 2026-03-04 05:06 vialdex-9.8.7/src/deep/
-rw-r--r-- 2026-03-04 05:06 vialdex-9.8.7/src/deep/file.txt"
[ "$listing" = "$expected" ] || fail "the tarball holds:
$listing
and not:
$expected"

# The same bytes under umask 077 and with changes not committed, which it
# leaves out and names.
echo "not committed" >>"$repo/src/deep/file.txt"
echo "new" >"$repo/new.txt"
said=$( (umask 077 && make_tarball "$repo" "$work/077") )
[[ "$said" == *"changes not committed"* ]] || fail "no note of the changes not committed: $said"
cmp "$tarball" "$work/077/vialdex-9.8.7.tar.gz" ||
    fail "umask 077 and changes not committed give other bytes"

# gzip stores no name or time.
[ "$(od -An -tx1 -j4 -N4 "$tarball" | tr -d ' ')" = 00000000 ] || fail "the gzip header holds a time"

# Outside a checkout's top folder: none, and why.
mkdir -p "$work/plain"
for folder in "$work/plain" "$repo/src"; do
    said=$(make_tarball "$folder" "$work/out")
    [[ "$said" == *"skipped"*"not the top of a git checkout"* ]] && [ ! -e "$work/out" ] ||
        fail "from $folder: '$said', and $(ls "$work/out" 2>/dev/null)"
done
echo "The source tarball is the commit's git archive, the same bytes under any umask, and made only from a checkout."

# The project's own, as the Debian source package's upstream tarball.
unset GIT_CONFIG_NOSYSTEM
if ! command -v dpkg-source >/dev/null; then
    echo "(dpkg-source is not installed: the project's tarball is not tried as .orig.tar.gz)"
    exit 0
fi
said=$(make_tarball "$project" "$work/project")
if [[ "$said" == *skipped* ]]; then
    echo "(the project's tarball is not tried as .orig.tar.gz: $said)"
    exit 0
fi
version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$project/CMakeLists.txt")
cd "$work/project"
mv "vialdex-$version.tar.gz" "vialdex_$version.orig.tar.gz"
tar -xzf "vialdex_$version.orig.tar.gz"
cp -r "vialdex-$version/packaging/debian" "vialdex-$version/debian"
dpkg-source -b "vialdex-$version" >dpkg-source.log 2>&1 ||
    { cat dpkg-source.log; fail "dpkg-source does not build the source package from the tarball"; }
grep -q "using existing ./vialdex_$version.orig.tar.gz" dpkg-source.log ||
    { cat dpkg-source.log; fail "dpkg-source did not take the tarball as vialdex_$version.orig.tar.gz"; }
echo "dpkg-source builds $(ls ./*.dsc | xargs -n1 basename) from it as vialdex_$version.orig.tar.gz."
