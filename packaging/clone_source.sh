# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the reproducibility tests, which build from two clones, after
# scripts/test_support.sh.
#
#   vialdex_clone_source SOURCE DEST [TIME]
#
# Makes DEST a clone of the git checkout SOURCE at its commit, as someone
# else's clone would be: its own files, written under the caller's umask,
# with the time of the clone or, given TIME (anything `touch -d` takes), that
# time on every file and folder. The work tree's changes not committed yet
# (files changed, added or deleted) are carried over, so that the test builds
# what is there. Without git, or when SOURCE is no checkout, DEST is a copy
# of its files but the build folder.
vialdex_clone_source() {
    local source=$1 dest=$2 time=${3:-} top commit
    top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
    if [ -n "$top" ] && [ "$(realpath "$top")" = "$(realpath "$source")" ] &&
        commit=$(git -C "$source" rev-parse -q --verify 'HEAD^{commit}'); then
        git clone -q --shared --no-checkout "$source" "$dest"
        git -C "$dest" checkout -q --detach "$commit"
        # What differs from the commit: copied as it is, or removed.
        (cd "$source" && { git diff --no-renames --name-only -z HEAD
            git ls-files -z --others --exclude-standard; }) |
            while IFS= read -r -d '' file; do
                if [ -e "$source/$file" ] || [ -L "$source/$file" ]; then
                    printf '%s\0' "$file"
                else
                    rm -f "$dest/$file"
                fi
            done | (cd "$source" && tar --null --no-recursion -T - -cf -) |
            tar -C "$dest" --no-same-permissions --no-same-owner --touch -xf -
    else
        mkdir -p "$dest"
        tar -C "$source" --exclude=./build -cf - . |
            tar -C "$dest" --no-same-permissions --no-same-owner --touch -xf -
    fi
    if [ -n "$time" ]; then
        find "$dest" -path "$dest/.git" -prune -o -exec touch -h -d "$time" {} +
    fi
}

#   vialdex_build_clones SOURCE WORK DELAY BUILD
#
# Makes WORK afresh and builds in two clones of SOURCE side by side: in
# WORK/second-clone under umask 077 with every file dated 2001, and, DELAY
# seconds later, in WORK/a as cloned now under umask 022. BUILD is a command
# run in the clone's folder with that folder as its argument; what a clone
# and its build say goes to the clone's .log, shown when they fail. Fails
# when either fails.
vialdex_build_clones() {
    local source=$1 work=$2 delay=$3 build=$4 first second
    rm -rf "$work"
    mkdir -p "$work"
    vialdex_build_clone "$source" "$work/second-clone" 077 '2001-02-03 04:05:06 UTC' "$build" &
    second=$!
    sleep "$delay"
    vialdex_build_clone "$source" "$work/a" 022 "" "$build" &
    first=$!
    wait "$first" || fail "the build in the first clone failed"
    wait "$second" || fail "the build in the second clone (umask 077, files of 2001) failed"
}
vialdex_build_clone() {
    local source=$1 dest=$2 time=$4 build=$5
    umask "$3"
    { vialdex_clone_source "$source" "$dest" ${time:+"$time"} && (cd "$dest" && "$build" "$dest"); } \
        >"$dest.log" 2>&1 || { cat "$dest.log"; return 1; }
}
