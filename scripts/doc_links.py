#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: doc_links.py SOURCE_DIR
# Fails on a link or file name in the Markdown documents (the top folder's
# and docs/) that leads nowhere: a relative link to a missing file or to a
# heading its file lacks, and a `path` in code that names a missing file or
# folder of the source. Install and build paths (`build/...`, `/usr/...`,
# `share/...`) are not the source's and are left alone.
import os
import re
import sys

# The source's own top folders: a code span starting with one names a file.
SOURCE_FOLDERS = ("art/", "bench/", "cmake/", "data/", "docs/", "fuzz/", "packaging/",
                  "scripts/", "src/", "tests/", "tools/", "LICENSES/", ".ci/", ".reuse/")


def anchor(heading):
    # A heading's fragment as Markdown renderers make it.
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as f:
        return {anchor(m.group(1)) for m in re.finditer(r"^#+\s+(.*)$", f.read(), re.M)}


def documents(root):
    names = [n for n in sorted(os.listdir(root)) if n.endswith(".md")]
    docs = os.path.join(root, "docs")
    names += ["docs/" + n for n in sorted(os.listdir(docs)) if n.endswith(".md")]
    return names


def problems(root, name):
    path = os.path.join(root, name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    folder = os.path.dirname(path)
    for m in re.finditer(r"\]\(([^)\s]+)\)", text):
        link = m.group(1)
        if re.match(r"[a-z]+:", link):
            continue
        target, _, fragment = link.partition("#")
        target = os.path.normpath(os.path.join(folder, target)) if target else path
        if not os.path.exists(target):
            yield f"{name}: the link {link} leads to no file"
        elif fragment and fragment not in anchors(target):
            yield f"{name}: the link {link} leads to no heading"
    for m in re.finditer(r"`([^`\s]+)`", text):
        span = m.group(1).rstrip(".,:;")
        if span.startswith(SOURCE_FOLDERS) and not os.path.exists(os.path.join(root, span)):
            yield f"{name}: `{span}` is no file or folder of the source"


def main():
    root = sys.argv[1]
    found = [p for name in documents(root) for p in problems(root, name)]
    for problem in found:
        print(problem)
    if found:
        sys.exit(1)
    print(f"Every link and source path in {len(documents(root))} documents leads somewhere.")


if __name__ == "__main__":
    main()
