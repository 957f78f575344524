# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the test scripts. A test whose tool is missing skips (exit 77)
# and says which, as a packager's build with only its Build-Depends needs.
# scripts/test.sh installs every tool first and sets
# VIALDEX_REQUIRE_ALL_TOOLS=1, under which the same test fails instead: the
# test command cannot pass without testing.

# Skips, or fails under VIALDEX_REQUIRE_ALL_TOOLS=1, with the reason given.
vialdex_missing() {
    if [ "${VIALDEX_REQUIRE_ALL_TOOLS:-}" = 1 ]; then
        echo "FAIL: $* (VIALDEX_REQUIRE_ALL_TOOLS=1: scripts/test.sh installed every tool first)" >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

# The same unless every command named is on the path.
vialdex_need_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || vialdex_missing "$tool is not installed (scripts/test.sh installs it)"
    done
}

# The Windows window, installer and zip tests need Qt for Windows in the
# cache: they skip without it, and fail under VIALDEX_REQUIRE_WINDOWS_QT=1,
# which CI sets once it has built it.
vialdex_missing_windows_qt() {
    local what="$1: Qt for Windows is not in the cache; packaging/windows/build.sh qt builds it (once, some minutes)"
    if [ "${VIALDEX_REQUIRE_WINDOWS_QT:-}" = 1 ]; then
        echo "FAIL: $what (VIALDEX_REQUIRE_WINDOWS_QT=1)" >&2
        exit 1
    fi
    echo "SKIP: $what"
    exit 77
}
