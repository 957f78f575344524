#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: test_support_test.sh
# scripts/test_support.sh as the test scripts rely on it: what each way of
# ending says and exits with, the folder argument, a missing tool's skip that fails when every
# tool is required, the exit commands run newest first whatever the status
# and with the status kept, the work folder gone afterwards, the job count
# and the locale.
set -euo pipefail
library="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test_support.sh"
source "$library"
vialdex_work_folder work

# Runs the code in a script of its own that sources the library, with the
# environment given (NAME=VALUE words, or -); sets status and output (its
# standard output, then "|", then its standard error).
run() {
    local environment=() out err
    [ "$1" = - ] || read -ra environment <<<"$1"
    out=$work/out err=$work/err
    status=0
    env -u VIALDEX_REQUIRE_ALL_TOOLS -u VIALDEX_REQUIRE_WINDOWS_QT -u VIALDEX_JOBS \
        "${environment[@]}" PATH="$PATH" \
        bash -c "set -euo pipefail; source \"\$0\"; $2" "$library" >"$out" 2>"$err" || status=$?
    output="$(cat "$out")|$(cat "$err")"
}

missing=no-such-tool-for-vialdex
# status, environment, code, output
while IFS='#' read -r want environment code expected; do
    run "$environment" "$code"
    expected=$(printf '%b' "$expected")
    [ "$status" = "$want" ] && [ "$output" = "$expected" ] ||
        fail "$code (environment: $environment): exited $status, said '$output'; wanted $want, '$expected'"
done <<EOF
1#-#fail the reason; echo after#|FAIL: the reason
77#-#skip the reason; echo after#SKIP: the reason|
77#-#vialdex_need_commands bash $missing#SKIP: $missing is not installed (scripts/test.sh installs it)|
1#VIALDEX_REQUIRE_ALL_TOOLS=1#vialdex_need_commands $missing#|FAIL: $missing is not installed (scripts/test.sh installs it) (VIALDEX_REQUIRE_ALL_TOOLS=1: scripts/test.sh installed every tool first)
77#VIALDEX_REQUIRE_WINDOWS_QT=1#vialdex_missing a tool#SKIP: a tool|
0#VIALDEX_REQUIRE_ALL_TOOLS=1#vialdex_need_commands bash env; echo found#found|
77#-#vialdex_missing_windows_qt The test#SKIP: The test: Qt for Windows is not in the cache; packaging/windows/build.sh qt builds it (once, some minutes)|
1#VIALDEX_REQUIRE_WINDOWS_QT=1#vialdex_missing_windows_qt The test#|FAIL: The test: Qt for Windows is not in the cache; packaging/windows/build.sh qt builds it (once, some minutes) (VIALDEX_REQUIRE_WINDOWS_QT=1)
77#VIALDEX_REQUIRE_ALL_TOOLS=1#vialdex_missing_windows_qt The test#SKIP: The test: Qt for Windows is not in the cache; packaging/windows/build.sh qt builds it (once, some minutes)|
0#-#vialdex_on_exit echo first; vialdex_on_exit echo 'a b  c'#a b  c\nfirst|
3#-#vialdex_on_exit echo first; vialdex_on_exit false; vialdex_on_exit echo last; exit 3#last\nfirst|
1#-#vialdex_on_exit echo ended; fail the reason#ended|FAIL: the reason
77#-#vialdex_on_exit echo ended; skip the reason#SKIP: the reason\nended|
1#-#trap 'echo ended' EXIT; source "\$0"; echo after#ended|FAIL: scripts/test_support.sh is sourced after an exit trap was set, which its exit commands would replace
0#-#cd / && vialdex_folder_argument DIR tmp/not-made/..#/tmp|
2#-#vialdex_folder_argument DIR; echo after#|usage: $library DIR
2#-#vialdex_folder_argument DIR a b; echo after#|usage: $library DIR
0#VIALDEX_JOBS=6#vialdex_jobs; vialdex_jobs 2; vialdex_jobs 4; VIALDEX_JOBS=1 vialdex_jobs 2#6\n3\n1\n1|
0#LANG=C LC_ALL=POSIX LC_MESSAGES=C#locale | grep -e ^LANG= -e ^LC_ALL= -e ^LC_MESSAGES=#LANG=C.UTF-8\nLC_MESSAGES="C.UTF-8"\nLC_ALL=C.UTF-8|
EOF
echo "Failing, skipping and exit commands behave as the tests rely on."

# Without VIALDEX_JOBS, the number of processors.
run - vialdex_jobs
[ "$output" = "$(nproc)|" ] || fail "vialdex_jobs said '$output' with $(nproc) processors"

# A work folder is there while the script runs, and gone once it has ended,
# however it ends.
for ending in "exit 0" "fail the reason" "skip the reason" "false"; do
    run - "vialdex_work_folder folder; vialdex_work_folder other -p '$work'; echo \$folder >'$work/folders';
        echo \$other >>'$work/folders'; [ -d \"\$folder\" ] && [ -d \"\$other\" ] && $ending"
    [ "$status" != 0 ] || [ "$ending" = "exit 0" ] || fail "'$ending' exited 0"
    while read -r folder; do
        [ ! -e "$folder" ] || fail "the work folder $folder is left after '$ending'"
    done <"$work/folders"
    [ "$(wc -l <"$work/folders")" -eq 2 ] || fail "no work folders made before '$ending'"
done
echo "Work folders are removed on exit, whatever the ending."
