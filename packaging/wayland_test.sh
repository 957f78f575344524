#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: wayland_test.sh PROGRAM QT_PLUGIN_DIR
# The program as a native Wayland client: on a headless weston, with a
# session bus, home and runtime folder of the test's own, it looks up an
# effect of each kind, driven and read through the accessibility bus
# (wayland_session.py). Skips (77) when weston, Qt's Wayland plugin or the
# accessibility tools are missing; scripts/test.sh installs them.
set -euo pipefail
program=$(realpath "$1")
plugins=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/../scripts/test_support.sh"
command -v weston >/dev/null || vialdex_missing "weston is not installed"
command -v dbus-run-session >/dev/null || vialdex_missing "dbus-run-session (dbus-daemon) is not installed"
compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null ||
    vialdex_missing "Qt's Wayland plugin (qt6-wayland) is not in $plugins/platforms"
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    vialdex_missing "the accessibility bus (at-spi2-core) is not installed"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || vialdex_missing "python3-pyatspi is not installed"

vialdex_work_folder work
mkdir -m 700 "$work/home" "$work/runtime"
# Nothing of the desktop this runs on reaches the program.
status=0
env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" \
    dbus-run-session -- /usr/bin/python3 "$here/wayland_session.py" "$program" \
    "$(dirname "$program")/data" 2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- weston and the program said:"
    cat "$work/home/session.log" 2>/dev/null || true
fi
exit "$status"
