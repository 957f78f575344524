#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Two clean builds of the Windows zip, each in a clone of its own
# (packaging/clone_source.sh): one as cloned now under umask 022, the other
# under umask 077 with every file dated 2001, are the same bytes, with the
# changelog's date on every file and in every program's header; the two
# installers differ only in their summary information; vialdex.exe carries
# its version and its manifest.
#
#   packaging/windows/reproducible_test.sh WORK_DIR
#
# Exits 77 when the cached Qt for Windows is not built (packaging/windows/
# build.sh qt builds it).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test_support.sh"
root=$vialdex_root
work=$(vialdex_folder_argument WORK_DIR "$@")
vialdex_need_windows_qt "The Windows zip test"
source "$root/packaging/clone_source.sh"
unset SOURCE_DATE_EPOCH
# Two builds at once, each with half the jobs.
jobs=$(vialdex_jobs 2)

# A clean build of the zip and the installer.
windows() {
    bash "$1/packaging/windows/build.sh" --build "$1/build/windows" --jobs "$jobs" app zip msi
}
vialdex_build_clones "$root" "$work" 0 windows
a=$work/a
b=$work/second-clone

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
    fail "$(basename "$zip_a") differs between the two clones' builds"
fi
echo "$(basename "$zip_a"): the same bytes from both clones ($(du -h "$zip_a" | cut -f1))"
# The installers: the same tables, files and icon; only the summary
# information differs, which wixl dates by the clock and gives a random
# package code.
msi=$(basename "$zip_a" .zip).msi
for clone in "$a" "$b"; do
    mkdir -p "$clone/msi-dump"
    (cd "$clone/msi-dump" && msidump -t -s "$clone/build/windows/$msi" >/dev/null) ||
        fail "msidump cannot read $clone/build/windows/$msi"
done
differ=$(diff -rq "$a/msi-dump" "$b/msi-dump" | grep -v 'SummaryInformation' || true)
[ -z "$differ" ] || fail "$msi differs between the two clones' builds beyond its summary information:
$differ"
[ "$(ls "$a/msi-dump" | wc -l)" -gt 10 ] || fail "msidump found few tables in $msi: $(ls "$a/msi-dump")"
echo "$msi: the same tables, files and icon from both clones"
# Every folder in the zip 0755, every file 0644 or 0755.
modes=$(unzip -Z -l "$zip_a" | awk 'NF >= 9 && $1 ~ /^[-d]/ && $1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$modes" ] || fail "entries of the zip with other modes than 0755 and 0644:
$modes"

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
# And the pictures built into vialdex.exe, as rcc writes their time: in
# milliseconds, 8 bytes big-endian, at least once for each of the two.
count=$(perl -0777 -ne 'BEGIN { $p = pack("Q>", shift) } $n = () = /\Q$p\E/g; print "$n\n"' \
    "${epoch}000" "$(ls "$a"/build/windows/deploy/*/vialdex.exe)")
[ "$count" -ge 2 ] || fail "vialdex.exe's pictures do not carry the time $epoch (found $count times)"
echo "Its files, the headers of its programs and DLLs and the program's pictures carry the changelog's date."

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
