# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the reproducibility tests, which build from two clones.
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
