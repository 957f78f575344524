#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: screen_reader_test.sh PROGRAM
# Uses the program by keyboard alone with the Orca screen reader listening,
# on a virtual display, a session bus and a home of the test's own, and
# checks what Orca says (screen_reader_session.py does the listening).
#
# "orca --replace" ends every process named orca of the same user, so the
# test runs in a process-id namespace of its own, where there is no other.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "$1")
source "$here/../../scripts/test_support.sh"
# Before the namespace: a missing tool is said once, from outside it.
vialdex_need_commands orca speech-dispatcher Xvfb openbox xdotool dbus-run-session unshare

if [ -z "${VIALDEX_OWN_PIDS:-}" ]; then
    namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
    "${namespace[@]}" true 2>/dev/null ||
        skip "user namespaces are disabled here, and Orca needs one of its own"
    VIALDEX_OWN_PIDS=1 exec "${namespace[@]}" bash "${BASH_SOURCE[0]}" "$program"
fi

vialdex_work_folder home
# VIALDEX_SCREEN_READER_LOGS names a folder that keeps the run's logs, once
# what was started has ended.
keep_logs() {
    [ -z "${VIALDEX_SCREEN_READER_LOGS:-}" ] || cp -r "$home/screen-reader/." "$VIALDEX_SCREEN_READER_LOGS"
}
vialdex_on_exit keep_logs
source "$here/../../scripts/virtual_display.sh"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache
vialdex_start_display
# Orca, speech-dispatcher, the accessibility bus and the program share one
# session bus, which ends with them.
dbus-run-session -- /usr/bin/python3 "$here/screen_reader_session.py" "$program" "$home"
