#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: source_tarball.sh SOURCE_DIR OUT_DIR
# Writes OUT_DIR/vialdex-<version>.tar.gz, the source published with the
# downloads: git archive of the commit checked out in SOURCE_DIR, its tracked
# files under one folder vialdex-<version>/, with the commit's time and id
# (git get-tar-commit-id reads it back), folders 0755 and files 0644 or 0755
# whatever the umask or git's tar.umask, compressed with no name or time. One
# commit gives the same bytes from every clone. The same file is the
# vialdex_<version>.orig.tar.gz of the Debian source package. Only a git
# checkout has a commit to archive: elsewhere it says why it makes none and
# succeeds. Prints what it did.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 SOURCE_DIR OUT_DIR" >&2; exit 2; }
source=$(realpath "$1") out=$2
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ -z "$top" ] || [ "$(realpath "$top")" != "$source" ]; then
    echo "Source tarball skipped: $source is not the top of a git checkout (git archive makes it)"
    exit 0
fi
if ! commit=$(git -C "$source" rev-parse -q --verify 'HEAD^{commit}'); then
    echo "Source tarball skipped: $source has no commit yet"
    exit 0
fi
version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in $source/CMakeLists.txt" >&2; exit 1; }
name=vialdex-$version
if [ -n "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
    echo "Note: $source has changes not committed; $name.tar.gz holds commit $commit only" >&2
fi
mkdir -p "$out"
git -C "$source" -c tar.umask=022 archive --format=tar --prefix="$name/" "$commit" |
    gzip -9n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
echo "Source tarball: $out/$name.tar.gz (git archive of commit $commit)"
