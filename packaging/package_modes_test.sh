#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: package_modes_test.sh BUILD_DIR
# The .deb and the .tar.gz that deb_test.sh made in BUILD_DIR under umask 077
# serve every user: each folder in them is 0755, each file 0644 or 0755 and
# each link 0777, all owned by root, and so are the .deb's control members
# and the members of its ar archive. Unpacked with those modes, everything in
# them is readable by an unprivileged user (uid 65534, nobody), who starts
# vialdex --version and runs vialdex-check-data on the installed data, with
# setpriv: as root, or through sudo without a password; skipped (77) with
# neither, once the modes are checked.
set -euo pipefail
build=$1
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_support.sh"
vialdex_need_commands dpkg-deb ar setpriv
debs=("$build"/vialdex_*.deb)
tars=("$build"/vialdex-*-linux-*.tar.gz)
# DebianPackageInstallsAndStarts makes them; had it failed, this would not run.
[ -f "${debs[0]}" ] && [ -f "${tars[0]}" ] ||
    skip "no .deb and .tar.gz in $build: DebianPackageInstallsAndStarts was skipped"
deb=${debs[0]} tar=${tars[0]}

# The lines of a `tar -tv --numeric-owner` listing (standard input) with
# another mode or owner, each with the archive's name.
odd_entries() {
    awk -v archive="$1" '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ || $2 != "0/0" {
        print archive ": " $0 }'
}
odd=$({
    dpkg-deb --fsys-tarfile "$deb" | tar -tvf - --numeric-owner | odd_entries "$(basename "$deb")"
    dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - --numeric-owner |
        odd_entries "$(basename "$deb") control"
    tar -tvzf "$tar" --numeric-owner | odd_entries "$(basename "$tar")"
    ar tv "$deb" | awk '$1 != "rw-r--r--" || $2 != "0/0" { print "ar member: " $0 }'
})
[ -z "$odd" ] || fail "entries with other modes or owners than 0755, 0644 and root's:
$odd"
echo "Every folder in the packages is 0755, every file 0644 or 0755, all root's."

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
else
    skip "running the programs as another user needs root or sudo without a password"
fi
nobody=("${sudo[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups --
        env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=C.UTF-8)

# In /tmp, which every user may enter.
vialdex_work_folder work -p /tmp vialdex-modes.XXXXXX
chmod 0755 "$work"
mkdir "$work/deb" "$work/tar"
dpkg-deb --fsys-tarfile "$deb" | tar -xpf - -C "$work/deb"
tar -xpzf "$tar" -C "$work/tar"
unpacked=("$work"/tar/*)
# Folders above the unpacked trees carry the umask of this test's caller.
chmod 0755 "$work/deb" "$work/tar" "${unpacked[0]}"

version="Vialdex $(dpkg-deb -f "$deb" Version)"
# What the programs print is read apart from standard error, where sudo may
# add words of its own (a host name it cannot resolve, say).
errors="$work/errors"
for root in "$work/deb/usr" "${unpacked[0]}"; do
    unreadable=$("${nobody[@]}" find "$root" \( -type d ! -executable \) -o ! -readable 2>"$errors") ||
        fail "an unprivileged user cannot walk $root: $unreadable $(cat "$errors")"
    [ -z "$unreadable" ] || fail "an unprivileged user cannot read: $unreadable"
    said=$("${nobody[@]}" "$root/bin/vialdex" --version 2>"$errors") ||
        fail "as an unprivileged user, $root/bin/vialdex --version failed: $said $(cat "$errors")"
    [ "$said" = "$version" ] || fail "$root/bin/vialdex --version said '$said', not '$version'"
    for data in "$root/share/vialdex/data" "$root/libexec/vialdex/data"; do
        said=$("${nobody[@]}" "$root/bin/vialdex-check-data" "$data" 2>"$errors") ||
            fail "as an unprivileged user, vialdex-check-data $data failed: $said $(cat "$errors")"
    done
    echo "$root: an unprivileged user reads it all, starts vialdex --version and checks the data."
done
