#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: reproducible_test.sh CMAKE CPACK SOURCE_DIR WORK_DIR
# Builds the release packages twice from scratch, side by side but seconds
# apart (so that a time read from the clock would differ), in two folders of
# different names and under different umasks, and compares the .deb and the
# .tar.gz byte for byte. Their files carry the newest changelog
# entry's date, or SOURCE_DATE_EPOCH when cpack is given one.
set -euo pipefail
export LANG=C.UTF-8
cmake=$1 cpack=$2 source=$(realpath "$3") work=$4
for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unset SOURCE_DATE_EPOCH
rm -rf "$work"
mkdir -p "$work"
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))

# One clean build and its packages; the log is shown when a step fails.
build() {
    local dir=$1
    umask "$2"
    {
        "$cmake" -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVIALDEX_SANITIZE=OFF \
            -DVIALDEX_WERROR=OFF -DBUILD_TESTING=OFF -DVIALDEX_BUILD_GUI=ON &&
            "$cmake" --build "$dir" -j "$jobs" &&
            (cd "$dir" && "$cpack" -G "DEB;TGZ")
    } >"$dir.log" 2>&1 || { cat "$dir.log"; return 1; }
}
a=$work/a
b=$work/second-build-folder
build "$a" 022 & first=$!
sleep 3
build "$b" 002 & second=$!
wait "$first" || fail "the first build failed"
wait "$second" || fail "the second build failed"

packages() { (cd "$1" && ls vialdex_*.deb vialdex-*.tar.gz); }
[ "$(packages "$a")" = "$(packages "$b")" ] || fail "the builds made different packages"
for package in $(packages "$a"); do
    if ! cmp "$a/$package" "$b/$package"; then
        case "$package" in
            *.deb) diff <(dpkg-deb -c "$a/$package") <(dpkg-deb -c "$b/$package") || true ;;
            *) diff <(tar -tvzf "$a/$package") <(tar -tvzf "$b/$package") || true ;;
        esac
        fail "$package differs between the two builds"
    fi
    echo "$package: the same bytes from both builds"
done

# The times: the changelog's without SOURCE_DATE_EPOCH, else the one given.
stamps() {
    local deb tar
    deb=$(ls "$a"/vialdex_*.deb)
    tar=$(ls "$a"/vialdex-*.tar.gz)
    {
        TZ=UTC dpkg-deb -c "$deb" | awk '{ print $4, $5 }'
        TZ=UTC tar -tvzf "$tar" | awk '{ print $4, $5 }'
    } | sort -u
}
changelog=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$source/packaging/changelog" | head -n 1)
[ "$(stamps)" = "$(TZ=UTC date -d "$changelog" '+%Y-%m-%d %H:%M')" ] ||
    fail "the packages' times are not the changelog's, $changelog: $(stamps)"
given=1700000000
(cd "$a" && SOURCE_DATE_EPOCH=$given "$cpack" -G "DEB;TGZ" >>"$a.log" 2>&1) ||
    { cat "$a.log"; fail "cpack with SOURCE_DATE_EPOCH failed"; }
[ "$(stamps)" = "$(TZ=UTC date -d "@$given" '+%Y-%m-%d %H:%M')" ] ||
    fail "with SOURCE_DATE_EPOCH=$given the packages' times are: $(stamps)"
echo "The packages carry the changelog's date, or SOURCE_DATE_EPOCH when given."
