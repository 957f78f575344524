#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: reproducible_test.sh CMAKE CPACK SOURCE_DIR WORK_DIR
# Builds the release packages twice from scratch with the release preset,
# each in a clone of its own (packaging/clone_source.sh): one as cloned now
# under umask 022, the other under umask 077 with every file dated 2001 and
# its build started seconds later, so that a time read from the clock or from
# the files, a mode from the umask or a folder's name would show. The .deb,
# the .tar.gz and the source tarball (a git checkout's only) must be the same
# bytes from both. The packages' files carry the newest changelog entry's
# date, or SOURCE_DATE_EPOCH when the build is given one, and so do the
# pictures built into the program.
set -euo pipefail
cmake=$1 cpack=$2 source=$(realpath "$3") work=$4
source "$source/scripts/test_support.sh"
vialdex_need_commands dpkg-deb dpkg-shlibdeps file perl
source "$source/packaging/clone_source.sh"
unset SOURCE_DATE_EPOCH
# Two builds at once, each with half the jobs.
jobs=$(vialdex_jobs 2)

# A clean build and its packages.
release() {
    "$cmake" --preset release && "$cmake" --build --preset release -j "$jobs" &&
        cd build/release && "$cpack" -G "DEB;TGZ"
}
# The second clone's build starts seconds later, so that a time read from
# the clock would differ.
vialdex_build_clones "$source" "$work" 3 release
a=$work/a/build/release
b=$work/second-clone/build/release

version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
sources=vialdex-$version.tar.gz
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ -n "$top" ] && [ "$(realpath "$top")" = "$source" ] &&
    git -C "$source" rev-parse -q --verify HEAD >/dev/null; then
    [ -f "$a/$sources" ] || fail "cpack made no source tarball $sources from the git checkout"
    commit=$(gzip -dc "$a/$sources" | { git get-tar-commit-id; cat >/dev/null; }) || fail "$sources holds no commit id"
    [ "$commit" = "$(git -C "$source" rev-parse HEAD)" ] ||
        fail "$sources holds commit $commit, not the checkout's HEAD"
fi

packages() { (cd "$1" && ls vialdex_*.deb vialdex-*.tar.gz); }
[ "$(packages "$a")" = "$(packages "$b")" ] ||
    fail "the builds made different packages: $(packages "$a" | xargs) and $(packages "$b" | xargs)"
for package in $(packages "$a"); do
    if ! cmp "$a/$package" "$b/$package"; then
        case "$package" in
            *.deb) diff <(dpkg-deb -c "$a/$package") <(dpkg-deb -c "$b/$package") || true
                   mkdir -p "$work/deb-a" "$work/deb-b"
                   dpkg-deb -R "$a/$package" "$work/deb-a"
                   dpkg-deb -R "$b/$package" "$work/deb-b"
                   diff -rq "$work/deb-a" "$work/deb-b" || true ;;
            *) diff <(tar -tvzf "$a/$package") <(tar -tvzf "$b/$package") || true
               mkdir -p "$work/tar-a" "$work/tar-b"
               tar -xzf "$a/$package" -C "$work/tar-a"
               tar -xzf "$b/$package" -C "$work/tar-b"
               diff -rq "$work/tar-a" "$work/tar-b" || true ;;
        esac
        fail "$package differs between the two clones' builds"
    fi
    echo "$package: the same bytes from both clones"
done

# The times: the changelog's without SOURCE_DATE_EPOCH, else the one given;
# in the packages' headers and, as rcc writes them, in the program's pictures
# (their time in milliseconds, 8 bytes big-endian, once for each picture and
# for each folder above it).
stamps() {
    local deb tar
    deb=$(ls "$a"/vialdex_*.deb)
    tar=$(ls "$a"/vialdex-*-linux-*.tar.gz)
    {
        TZ=UTC dpkg-deb -c "$deb" | awk '{ print $4, $5 }'
        TZ=UTC tar -tvzf "$tar" | awk '{ print $4, $5 }'
    } | sort -u
}
pictures_dated() {
    local count
    count=$(dpkg-deb --fsys-tarfile "$(ls "$a"/vialdex_*.deb)" | tar -xOf - ./usr/libexec/vialdex/vialdex |
        perl -0777 -ne 'BEGIN { $p = pack("Q>", shift) } $n = () = /\Q$p\E/g; print "$n\n"' "$1"000)
    [ "$count" -ge 2 ] || fail "the program's pictures do not carry the time $1 (found $count times)"
}
changelog=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$source/packaging/changelog" | head -n 1)
[ "$(stamps)" = "$(TZ=UTC date -d "$changelog" '+%Y-%m-%d %H:%M')" ] ||
    fail "the packages' times are not the changelog's, $changelog: $(stamps)"
pictures_dated "$(date -d "$changelog" +%s)"
# Given to the configure step, the build and cpack, as dpkg-buildpackage
# gives it: the pictures are compiled again with it.
given=1700000000
(cd "$a" && export SOURCE_DATE_EPOCH=$given && "$cmake" . && "$cmake" --build . -j "$jobs" &&
    "$cpack" -G "DEB;TGZ") >>"$a.log" 2>&1 || { cat "$a.log"; fail "the build with SOURCE_DATE_EPOCH failed"; }
[ "$(stamps)" = "$(TZ=UTC date -d "@$given" '+%Y-%m-%d %H:%M')" ] ||
    fail "with SOURCE_DATE_EPOCH=$given the packages' times are: $(stamps)"
pictures_dated "$given"
echo "The packages and the program's pictures carry the changelog's date, or SOURCE_DATE_EPOCH when given."
