#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a Windows program under Wine: the cross-compiling emulator of the
# build that wine_tests.sh makes. It refuses to run outside that script, so
# that Wine never sets itself up in the user's home folder.
if [ -z "${VIALDEX_WINE_RUN:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "wine_exec.sh: run the Windows tests through packaging/windows/wine_tests.sh" >&2
    exit 1
fi
# A failure says at least how Wine ended, also when nothing else did.
wine "$@"
status=$?
[ "$status" -eq 0 ] || echo "wine_exec.sh: wine $1 exited $status" >&2
exit "$status"
