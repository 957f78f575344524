#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: deb_test.sh CMAKE CPACK SOURCE_DIR BUILD_DIR
# Builds the project with the release preset in BUILD_DIR, under umask 077
# (the packages' modes must not depend on it), makes the
# Debian package and the .tar.gz with cpack, runs lintian on the package,
# checks what the package holds and what cmake --install and its uninstall
# target do, unpacks the package into a temporary root and
# starts the unpacked program through its bin link from another current
# folder on a virtual display: it must
# come up with both effect boxes filled from the installed data and answer
# a lookup in each without an error box, and write nothing. The program
# runs on a session bus of its own, as a desktop session gives it.
set -euo pipefail
cmake=$1 cpack=$2 source=$(realpath "$3") build=$4
source "$source/scripts/test_support.sh"
vialdex_need_commands dpkg-deb dpkg-shlibdeps file Xvfb openbox xdotool xdpyinfo xprop dbus-run-session

# The build's output goes to a log, shown when a step fails.
mkdir -p "$build"
log=$build/package-test.log
run() { "$@" >>"$log" 2>&1 || { cat "$log"; fail "$* failed"; }; }
: >"$log"
umask 077
run "$cmake" --preset release -S "$source" -B "$build"
run "$cmake" --build "$build" -j "$(vialdex_jobs)"
rm -f "$build"/vialdex_*.deb "$build"/vialdex-*.tar.gz
(cd "$build" && run "$cpack" -G "DEB;TGZ")
debs=("$build"/vialdex_*_*.deb)
tars=("$build"/vialdex-*-linux-*.tar.gz)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
[ ${#tars[@]} -eq 1 ] && [ -f "${tars[0]}" ] || fail "cpack made no single .tar.gz: ${tars[*]}"
deb=${debs[0]}

# lintian, pedantic, finds nothing; the package's own override covers the
# data files' code page (packaging/debian/vialdex.lintian-overrides says why).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/test.sh installs it)"
lintian --pedantic --fail-on error,warning,pedantic "$deb" || fail "lintian has notes on the package"

vialdex_work_folder work
# After the folder: what it starts is ended before the folder is removed.
source "$source/scripts/virtual_display.sh"

# The file list: everything under usr/, exactly these files and the data
# folder's, with the links and the modes a user needs.
app=./usr/libexec/vialdex
data=./usr/share/vialdex/data
{
    printf '%s\n' \
        "-rwxr-xr-x ./usr/bin/vialdex-check-data" \
        "lrwxrwxrwx ./usr/bin/vialdex -> ../libexec/vialdex/vialdex" \
        "-rwxr-xr-x $app/vialdex" \
        "lrwxrwxrwx $app/data -> ../../share/vialdex/data" \
        "-rw-r--r-- ./usr/share/applications/org.vialdex.vialdex.desktop" \
        "-rw-r--r-- ./usr/share/metainfo/org.vialdex.vialdex.metainfo.xml" \
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/org.vialdex.vialdex.svg" \
        "-rw-r--r-- ./usr/share/man/man1/vialdex.1.gz" \
        "-rw-r--r-- ./usr/share/man/man1/vialdex-check-data.1.gz" \
        "-rw-r--r-- ./usr/share/doc/vialdex/README" \
        "-rw-r--r-- ./usr/share/doc/vialdex/copyright" \
        "-rw-r--r-- ./usr/share/doc/vialdex/changelog.gz" \
        "-rw-r--r-- ./usr/share/lintian/overrides/vialdex"
    for size in 16 22 24 32 48 64 128 256; do
        echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/org.vialdex.vialdex.png"
    done
    (cd "$source/data" && find . -type f | sed "s|^\./|-rw-r--r-- $data/|")
} | sort >"$work/expected"
[ "$(wc -l <"$work/expected")" -gt 10 ] || fail "the source data folder is nearly empty"
dpkg-deb -c "$deb" >"$work/contents"
awk '$1 !~ /^d/ { $2 = $3 = $4 = $5 = ""; print }' "$work/contents" |
    sed -E 's/^(\S+) +/\1 /' | sort >"$work/actual"
diff -u "$work/expected" "$work/actual" || fail "the package's file list differs (- expected, + found)"
awk '{ print $6 }' "$work/contents" | grep -Ev '^\./(usr/.*)?$' &&
    fail "the package puts files outside /usr"

# Dependencies from shlibdeps: Qt's runtime, and no sanitizer runtime.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done
grep -Eq 'libasan|libubsan' <<<"$depends" && fail "the packaged program is sanitized"

# The .tar.gz holds the same tree under one top folder, without the /usr,
# and with the licence texts, which the .deb leaves to its copyright file and
# Debian's common-licenses, in place of the lintian override.
tar -tzvf "${tars[0]}" | awk '$1 !~ /^d/ { print $6 }' |
    sed -E 's|^[^/]+/|./usr/|' | sort >"$work/tar"
{
    awk '$1 !~ /^d/ { print $6 }' "$work/contents" | grep -vx '\./usr/share/lintian/overrides/vialdex'
    (cd "$source/LICENSES" && find . -type f | sed 's|^\./|./usr/share/doc/vialdex/LICENSES/|')
} | sort | diff -u - "$work/tar" || fail "the .tar.gz holds another tree than the .deb"

# cmake --install gives that tree too, under any prefix, and with DESTDIR
# writes only below it.
listing() { (cd "$1" && find . ! -type d | sort); }
run "$cmake" --install "$build" --prefix "$work/prefix"
DESTDIR=$work/destdir run "$cmake" --install "$build" --prefix /opt/vialdex
sed 's|^\./usr/|./|' "$work/tar" | diff -u - <(listing "$work/prefix") ||
    fail "cmake --install --prefix gives another tree than the packages"
listing "$work/prefix" | diff -u - <(listing "$work/destdir/opt/vialdex") ||
    fail "cmake --install with DESTDIR gives another tree"
[ "$(cd "$work/destdir" && ls -A)" = opt ] || fail "DESTDIR holds more than the prefix"
[ ! -e /opt/vialdex ] || fail "cmake --install with DESTDIR wrote into /opt/vialdex"
[ "$(readlink "$work/prefix/bin/vialdex")" = ../libexec/vialdex/vialdex ] ||
    fail "the installed bin/vialdex is no relative link to the program"
# The uninstall target removes what the last install put in place, and the
# folders of Vialdex's own with it.
DESTDIR=$work/destdir run "$cmake" --build "$build" --target uninstall
left=$(cd "$work/destdir" && find . ! -type d -o -name '*vialdex*')
[ -z "$left" ] || fail "the uninstall target left: $left"

# Unpacked anywhere, the .tar.gz's program and checker run from where they are.
mkdir "$work/unpacked"
tar -xzf "${tars[0]}" -C "$work/unpacked"
unpacked=("$work/unpacked"/*)
[ "$("${unpacked[0]}/bin/vialdex" --version)" = "Vialdex $(dpkg-deb -f "$deb" Version)" ] ||
    fail "the unpacked bin/vialdex does not answer --version"
"${unpacked[0]}/bin/vialdex-check-data" "${unpacked[0]}/libexec/vialdex/data" >/dev/null ||
    fail "the unpacked program's data link does not reach a sound data folder"

root=$work/root
dpkg-deb -x "$deb" "$root"
diff -r "$source/data" "$root/$data" || fail "the installed data differs from data/"
# The metainfo as installed, with the desktop entry and icons beside it.
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
fi

# Another root with the first effect file of each kind gone: there each
# lookup below must show the error box, so the keys did reach Calculate
# with the first effect of each box chosen.
broken=$work/broken
cp -a "$root" "$broken"
first_file() { head -n 1 "$1" | tr -d '\r' | cut -d '*' -f 2-; }
rm "$broken/$data/p/$(first_file "$root/$data/pindex.dat")"
rm "$broken/$data/n/$(first_file "$root/$data/nindex.dat")"

elsewhere=$work/elsewhere
home=$work/home
mkdir "$elsewhere" "$home" "$work/wm-home"
snapshot() { (cd "$1" && find . -printf '%p %y %m %s %T@\n' | sort); }
snapshot "$root" >"$work/root.before"
# The window manager keeps its log in a home of its own.
HOME=$work/wm-home vialdex_start_display
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache

error_box_within() { vialdex_wait_window '^Vialdex$' "$1" >/dev/null; }
start() {
    vialdex_start_program "$elsewhere" "$1/usr/bin/vialdex"
    main=$(vialdex_wait_window 'Quellmoor Alchemy Database' 60) || fail "no main window from $1"
    error_box_within 2 && fail "an error box at start-up from $1"
    return 0
}
keys() {
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    xdotool key --window "$main" "$@"
}
# From the start: Down picks the first positive effect, two tabs reach Calculate.
lookup_positive() { keys Down Tab Tab space; }
# From the start: Tab to the negative box, open its list (which sets the
# positive box to "None"), take its first effect, and Calculate. The open
# list loses keys that come too fast, hence the pause between keys.
lookup_negative() { keys --delay 400 Tab F4 Home Return Tab space; }

# Each lookup in a program of its own: the intact root answers it, the
# broken one shows the error box for the missing file.
for kind in positive negative; do
    start "$root"
    "lookup_$kind"
    error_box_within 3 && fail "an error box after a $kind lookup"
    vialdex_end_program
    start "$broken"
    "lookup_$kind"
    error_box_within 20 || fail "no error box for a missing $kind effect file"
    vialdex_end_program
    echo "The unpacked program answered a $kind lookup from its installed data."
done

snapshot "$root" | diff -u "$work/root.before" - || fail "the program changed its installed tree"
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into its current folder: $(ls -A "$elsewhere")"
written=$(cd "$home" && find . -type f ! -path './.cache/fontconfig/*')
[ -z "$written" ] || fail "the program wrote into the home folder: $written"
echo "The program wrote nothing."
