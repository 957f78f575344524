#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Two clean builds of the Windows zip from the same source, copied into two
# folders of different names and built there under different umasks, are
# the same bytes, with the changelog's date on every file and in every
# program's header; vialdex.exe carries its version and its manifest.
#
#   packaging/windows/reproducible_test.sh WORK_DIR
#
# Exits 77 when the cached Qt for Windows is not built (packaging/windows/
# build.sh qt builds it).
set -euo pipefail
export LANG=C.UTF-8
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 WORK_DIR" >&2; exit 2; }
work=$(realpath -m "$1")

if ! bash "$here/build.sh" qt-prefix >/dev/null; then
    echo "Windows zip test skipped: Qt for Windows is not in the cache;" \
        "packaging/windows/build.sh qt builds it (once, some minutes)"
    exit 77
fi
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unset SOURCE_DATE_EPOCH
rm -rf "$work"
mkdir -p "$work"
jobs=$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))

# The source's files (tracked, and new ones not ignored), or all but the
# build folders when it is no git work tree.
copy_source() {
    mkdir -p "$1"
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$root" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
            tar --null -T - -cf -) | tar -C "$1" -xf -
    else
        tar -C "$root" --exclude=./build -cf - . | tar -C "$1" -xf -
    fi
}

# One clean build of the zip; its log is shown when it fails.
build() {
    local source=$1
    umask "$2"
    copy_source "$source"
    bash "$source/packaging/windows/build.sh" --build "$source/build/windows" --jobs "$jobs" \
        app zip >"$source.log" 2>&1 || { cat "$source.log"; return 1; }
}
a=$work/a
b=$work/second-source-folder
build "$a" 022 & first=$!
build "$b" 002 & second=$!
wait "$first" || fail "the first build failed"
wait "$second" || fail "the second build failed"

zip_a=$(ls "$a"/build/windows/vialdex-*-windows-x86_64.zip)
zip_b="$b/build/windows/$(basename "$zip_a")"
[ -f "$zip_b" ] || fail "the second build made no $(basename "$zip_a")"
if ! cmp "$zip_a" "$zip_b"; then
    diff <(unzip -Z -l "$zip_a" | sed 1d) <(unzip -Z -l "$zip_b" | sed 1d) || true
    # Which files' bytes differ.
    mkdir -p "$work/unzipped-a" "$work/unzipped-b"
    unzip -q "$zip_a" -d "$work/unzipped-a"
    unzip -q "$zip_b" -d "$work/unzipped-b"
    diff -rq "$work/unzipped-a" "$work/unzipped-b" || true
    fail "$(basename "$zip_a") differs between the two builds"
fi
echo "$(basename "$zip_a"): the same bytes from both builds ($(du -h "$zip_a" | cut -f1))"

# Its files carry the one build time: the changelog's newest entry.
stamp=$(TZ=UTC date -d "@$(bash "$root/scripts/source_date_epoch.sh")" '+%Y-%m-%d %H:%M')
stamps=$(TZ=UTC unzip -Z -T "$zip_a" | awk 'NF >= 8 && $1 ~ /^[-d]/ { print $7 }' | sort -u)
[ "$stamps" = "$(TZ=UTC date -d "$stamp" '+%Y%m%d.%H%M%S')" ] ||
    fail "the zip's times are not $stamp: $stamps"
# So do the headers of its programs and DLLs, which would hold the time of
# their build or of their stripping.
epoch=$(bash "$root/scripts/source_date_epoch.sh")
for file in $(cd "$a/build/windows/deploy" && find . -name '*.exe' -o -name '*.dll'); do
    header=$(x86_64-w64-mingw32-objdump -p "$a/build/windows/deploy/$file" |
        sed -n 's/^Time\/Date[[:space:]]*\([A-Z][a-z][a-z] .*\)$/\1/p' | head -n 1)
    [ "$(TZ=UTC date -d "$header" +%s)" = "$epoch" ] || fail "$file's header says $header"
done
echo "Its files, and the headers of its programs and DLLs, carry the changelog's date."

# What Explorer shows of vialdex.exe, from the project's version, and the
# manifest Windows reads when it starts it.
exe=$(ls "$a"/build/windows/deploy/*/vialdex.exe)
version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
info=$(strings -e l "$exe" | paste -sd '|')
for field in "CompanyName|The Vialdex Authors" "ProductName|Vialdex" "FileVersion|$version" \
    "ProductVersion|$version" "OriginalFilename|vialdex.exe"; do
    [[ "|$info|" == *"|$field|"* ]] || fail "vialdex.exe's version information lacks $field"
done
manifest=$(strings "$exe" | tr -d '\n')
for part in '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' '>PerMonitorV2' \
    '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true<'; do
    [[ "$manifest" == *"$part"* ]] || fail "vialdex.exe's manifest lacks $part"
done
echo "vialdex.exe: version $version from The Vialdex Authors; Windows 10, per-monitor DPI, long paths"
rm -rf "$work"
