# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the test scripts, after `set -euo pipefail`: the locale they
# read tools' output in, failing and skipping (for a missing tool, or Qt for
# Windows not yet in the cache), their folder argument, commands run on
# exit, a work folder removed on exit, and the job count for their builds.
#
# A test whose tool is missing skips (exit 77) and says which, as a
# packager's build with only its Build-Depends needs. scripts/test.sh
# installs every tool first and sets VIALDEX_REQUIRE_ALL_TOOLS=1, under
# which the same test fails instead: the test command cannot pass without
# testing. A skip for another reason (no package to test, no rights to run
# as another user) stays a skip.

# Tools' messages and sorting as the scripts expect them, whatever the
# user's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
vialdex_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Ends the test as failed, with the reason on standard error.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends the test as skipped (77), with the reason.
skip() {
    echo "SKIP: $*"
    exit 77
}

# Prints the one folder a script is given as an absolute path, or says how
# the script is used and ends it (2). The first argument names the folder.
vialdex_folder_argument() {
    [ $# -eq 2 ] || { echo "usage: $0 $1" >&2; exit 2; }
    realpath -m "$2"
}

# Skips for a missing tool, or fails under VIALDEX_REQUIRE_ALL_TOOLS=1, with
# the reason given.
vialdex_missing() {
    [ "${VIALDEX_REQUIRE_ALL_TOOLS:-}" != 1 ] ||
        fail "$* (VIALDEX_REQUIRE_ALL_TOOLS=1: scripts/test.sh installed every tool first)"
    skip "$*"
}

# The same unless every command named is on the path.
vialdex_need_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || vialdex_missing "$tool is not installed (scripts/test.sh installs it)"
    done
}

# The Windows window, program, installer and zip tests need Qt for Windows
# in the cache: they skip without it, and fail under
# VIALDEX_REQUIRE_WINDOWS_QT=1, which CI sets once it has built it.
vialdex_missing_windows_qt() {
    local what="$*: Qt for Windows is not in the cache; packaging/windows/build.sh qt builds it (once, some minutes)"
    [ "${VIALDEX_REQUIRE_WINDOWS_QT:-}" != 1 ] || fail "$what (VIALDEX_REQUIRE_WINDOWS_QT=1)"
    skip "$what"
}

# The same unless the cache holds it; its folder is left in
# vialdex_windows_qt. The argument names the test.
vialdex_need_windows_qt() {
    vialdex_windows_qt=$(bash "$vialdex_root/packaging/windows/build.sh" qt-prefix) ||
        vialdex_missing_windows_qt "$1"
}

# Runs the command given (its words as given) when the script exits, before
# those given earlier; one that fails does not stop the others. Use it, not
# `trap ... EXIT`, which would replace the commands of the library and of
# scripts/virtual_display.sh.
[ -z "$(trap -p EXIT)" ] ||
    fail "scripts/test_support.sh is sourced after an exit trap was set, which its exit commands would replace"
vialdex_exit_commands=()
vialdex_on_exit() {
    local command
    printf -v command '%q ' "$@"
    vialdex_exit_commands+=("$command")
    trap vialdex_run_exit_commands EXIT
}
vialdex_run_exit_commands() {
    local i
    for ((i = ${#vialdex_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${vialdex_exit_commands[i]}" || true
    done
    vialdex_exit_commands=()
}

# Makes a temporary folder (mktemp -d with the further arguments given),
# removed on exit, and leaves its path in the variable named.
vialdex_work_folder() {
    # A name no caller's variable has: printf -v would set this one.
    local vialdex_made
    vialdex_made=$(mktemp -d "${@:2}")
    vialdex_on_exit rm -rf "$vialdex_made"
    printf -v "$1" %s "$vialdex_made"
}

# The number of jobs for a build: VIALDEX_JOBS, or else the number of
# processors, divided by the number given (for builds side by side), at
# least one.
vialdex_jobs() {
    local jobs=${VIALDEX_JOBS:-$(nproc)}
    jobs=$((jobs / ${1:-1}))
    echo $((jobs > 0 ? jobs : 1))
}
