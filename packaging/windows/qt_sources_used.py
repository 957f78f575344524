#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keeps, from a Qt build, what its licence notices are made from.

    qt_sources_used.py SOURCE_DIR BUILD_DIR OUT_DIR

Run by build.sh once Qt for Windows is built, before its source and build
folders are deleted. Writes into OUT_DIR:
  source/<path>/qt_attribution.json  every attribution file of the source,
                                     with the licence and copyright files it
                                     names, at their paths in the source
  used.json                          for each DLL the build made (its path in
                                     the install, e.g. "bin/Qt6Core.dll"),
                                     every source file compiled into it or
                                     included by what was, from Ninja's graph
                                     and its header log
licenses.py then takes the notices of what the zip's DLLs really hold.
"""
import json
import os
import shutil
import subprocess
import sys


def ninja(build, *args):
    return subprocess.run(["ninja", "-C", build, "-t", *args], check=True,
                          capture_output=True, text=True).stdout


def entries(path):
    # Some hold line breaks inside their texts, which strict JSON refuses.
    with open(path, encoding="utf-8") as f:
        data = json.load(f, strict=False)
    return data if isinstance(data, list) else [data]


def names(value):
    if value is None:
        return []
    return [value] if isinstance(value, str) else list(value)


def copy_attributions(src, out):
    for folder, _, files in os.walk(src):
        if "qt_attribution.json" not in files:
            continue
        wanted = ["qt_attribution.json"]
        for entry in entries(os.path.join(folder, "qt_attribution.json")):
            for key in ("LicenseFile", "LicenseFiles", "CopyrightFile"):
                wanted += names(entry.get(key))
        for name in wanted:
            source = os.path.normpath(os.path.join(folder, name))
            if not os.path.isfile(source):
                continue
            target = os.path.join(out, "source", os.path.relpath(source, src))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)


def header_log(build):
    """Ninja's header log: each object and the files its compiler read."""
    deps, current = {}, None
    for line in ninja(build, "deps").splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = deps.setdefault(line.split(": #deps", 1)[0], [])
        elif current is not None:
            current.append(line.strip())
    return deps


def edge(build, target):
    """The rule that makes a target and its inputs (explicit and implicit)."""
    rule, inputs, section = None, [], None
    for line in ninja(build, "query", target).splitlines():
        stripped = line.strip()
        if stripped.startswith("input:"):
            rule, section = stripped.split(":", 1)[1].strip(), "input"
        elif stripped == "outputs:":
            section = "outputs"
        elif section == "input" and stripped and not stripped.startswith("||"):
            inputs.append(stripped.lstrip("| ").strip())
    return rule, inputs


def dll_files(build, dll, deps):
    """The files a DLL's own code came from: its objects and the static
    libraries linked into it, followed down; other DLLs' import libraries end
    the road, as their code is theirs."""
    files, queue, seen = set(), [dll], set()
    while queue:
        target = queue.pop()
        if target in seen:
            continue
        seen.add(target)
        rule, inputs = edge(build, target)
        if target != dll and (rule is None or "STATIC_LIBRARY" not in rule):
            continue
        for item in inputs:
            if item in deps:
                files.add(item)
                files.update(deps[item])
            elif item.endswith(".a"):
                queue.append(item)
    return files


def used_files(src, build):
    deps = header_log(build)
    dlls = []
    for line in ninja(build, "targets", "all").splitlines():
        target, _, rule = line.partition(": ")
        if target.endswith(".dll") and rule.strip() != "phony":
            dlls.append(target)
    src = os.path.realpath(src)
    used = {}
    for dll in dlls:
        files = set()
        for path in dll_files(build, dll, deps):
            full = os.path.realpath(os.path.join(build, path))
            if full.startswith(src + os.sep):
                files.add(os.path.relpath(full, src))
        # The install keeps the build's layout: bin/ and plugins/<kind>/.
        used[dll] = sorted(files)
    return used


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: qt_sources_used.py SOURCE_DIR BUILD_DIR OUT_DIR")
    src, build, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    copy_attributions(src, out)
    with open(os.path.join(out, "used.json"), "w", encoding="utf-8") as f:
        json.dump(used_files(src, build), f, indent=0, sort_keys=True)


if __name__ == "__main__":
    main()
