#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the notices of third-party code in the Windows zip.

    licenses.py qt ATTRIBUTIONS_DIR OUT_FILE DLL...
        The notice of every library the given Qt DLLs were built from: the
        entries of Qt's own qt_attribution.json files (kept in the Qt cache by
        qt_sources_used.py) that cover a source compiled into one of them, with
        their copyright lines and the texts of their licence files. A DLL is
        named by its place in the Qt install, e.g. bin/Qt6Core.dll.

    licenses.py debian COPYRIGHT_FILE OUT_FILE TITLE PREFIX...
        The paragraphs of a Debian copyright file whose Files start with one
        of the prefixes ("*" is the paragraph for the whole source), each with
        its licence's full text, for the MinGW-w64 runtime.

    licenses.py notes TEMPLATE OUT NAME=VALUE...
        The README or the Qt source note: TEMPLATE without its lines starting
        with "#", each @NAME@ replaced by its value. QT_SOURCE_PACKAGE and
        QT_DEBIAN_VERSION (the Debian source package built and its version)
        also give @QT_VERSION@, the upstream Qt release in it;
        @QT_SOURCE_FOLDER@, the folder dpkg-source unpacks it into;
        @QT_DSC@, its .dsc; and @QT_SNAPSHOT@, its address in Debian's
        snapshot archive, which keeps every version Debian has published.

Fails when a licence file named is missing, when a text is a bare template
(its copyright line's "<year>" or "<copyright holders>" never filled in), or
when a note's @NAME@ has no value.
"""
import json
import os
import re
import sys
import textwrap
import urllib.parse

RULE = "=" * 78
# A licence's copyright line never filled in, as in a template of its text.
TEMPLATE = re.compile(r"copyright.*<(year|copyright holders?|owner|organization)>", re.IGNORECASE)


def fail(message):
    sys.exit("licenses.py: " + message)


def checked(text, where):
    head = [line for line in text.splitlines() if line.strip()][:5]
    if any(TEMPLATE.search(line) for line in head):
        fail(f"{where} is a bare template")
    return text.rstrip() + "\n"


def names(value):
    if value is None:
        return []
    return value.split() if isinstance(value, str) else list(value)


def attribution_entries(source):
    for folder, _, files in sorted(os.walk(source)):
        if "qt_attribution.json" not in files:
            continue
        path = os.path.join(folder, "qt_attribution.json")
        # Some hold line breaks inside their texts, which strict JSON refuses.
        with open(path, encoding="utf-8") as f:
            data = json.load(f, strict=False)
        for entry in data if isinstance(data, list) else [data]:
            yield os.path.relpath(folder, source), entry


def covered(base, entry):
    """The source paths an entry speaks for: its Path, its Files, or its folder."""
    if "Path" in entry:
        return [os.path.normpath(os.path.join(base, entry["Path"]))]
    if "Files" in entry:
        return [os.path.normpath(os.path.join(base, name)) for name in names(entry["Files"])]
    return [os.path.normpath(base)]


def qt_notices(attributions, out, dlls):
    with open(os.path.join(attributions, "used.json"), encoding="utf-8") as f:
        used = json.load(f)
    missing = [dll for dll in dlls if dll not in used]
    if missing:
        fail("no record of the sources of " + ", ".join(missing))
    source = os.path.join(attributions, "source")
    sections = []
    for base, entry in attribution_entries(source):
        paths = covered(base, entry)
        holders = sorted(os.path.basename(dll) for dll in dlls
                         if any(file == p or file.startswith(p + "/")
                                for file in used[dll] for p in paths))
        if not holders:
            continue
        lines = [RULE, f"{entry['Name']}" + (f", version {entry['Version']}" if "Version" in entry else ""),
                 RULE, "", "Built into: " + ", ".join(holders)]
        if "Homepage" in entry:
            lines.append("Homepage: " + entry["Homepage"])
        licence = entry.get("License", entry.get("LicenseId", "see below"))
        if "LicenseId" in entry and entry["LicenseId"] != licence:
            licence += f" ({entry['LicenseId']})"
        lines.append("Licence: " + licence)
        lines.append("")
        if "Description" in entry:
            lines += textwrap.wrap(" ".join(entry["Description"].split()), 78) + [""]
        if "CopyrightFile" in entry:
            lines.append(read(source, base, entry["CopyrightFile"]))
        elif "Copyright" in entry:
            copyright = entry["Copyright"]
            if not isinstance(copyright, str):
                copyright = "\n".join(copyright)
            lines.append("\n".join(line.strip() for line in copyright.splitlines()) + "\n")
        for name in names(entry.get("LicenseFiles")) + names(entry.get("LicenseFile")):
            lines.append(read(source, base, name))
        sections.append((entry["Name"].lower(), "\n".join(lines)))
    if not sections:
        fail("no attribution covers any source of " + ", ".join(dlls))
    head = ("Third-party code built into the Qt libraries of this folder, as Qt's\n"
            "own attribution files name it; each entry says which DLLs hold it.\n\n")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + "\n".join(text for _, text in sorted(sections)))
    print(f"{len(sections)} third-party notices for {len(dlls)} Qt DLLs")


def read(source, base, name):
    path = os.path.normpath(os.path.join(source, base, name))
    if not os.path.isfile(path):
        fail(f"{os.path.join(base, name)} is named by an attribution but was not kept")
    with open(path, encoding="utf-8", errors="replace") as f:
        return checked(f.read(), os.path.relpath(path, source)) + "\n"


def paragraphs(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    result = []
    for block in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key].append(line)
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = [value.strip()]
        result.append(fields)
    return result


def unfolded(lines):
    """A field's continuation lines as text: " ." is an empty line."""
    out = []
    for line in lines:
        line = line.strip()
        out.append("" if line == "." else line)
    return "\n".join(out)


def debian_notices(copyright, out, title, prefixes):
    blocks = paragraphs(copyright)
    texts = {b["License"][0]: unfolded(b["License"][1:]) for b in blocks
             if "License" in b and "Files" not in b and len(b["License"]) > 1}
    lines = [RULE, title, RULE, "", f"From {copyright}.", ""]
    found = 0
    for block in blocks:
        if "Files" not in block:
            continue
        files = " ".join(block["Files"]).split()
        if not any(f == p or (p != "*" and f.startswith(p)) for f in files for p in prefixes):
            continue
        found += 1
        licence = block["License"][0]
        text = unfolded(block["License"][1:])
        if not text:
            # "A and B", "A or B": the text of each.
            parts = re.split(r"\s+(?:and|or)\s+", licence)
            missing = [part for part in parts if part not in texts]
            if missing:
                fail(f"{copyright} has no text for the licence {', '.join(missing)}")
            text = "\n\n".join(texts[part] for part in parts)
        lines += ["Files: " + " ".join(files),
                  "Copyright: " + unfolded(block.get("Copyright", [""])).replace("\n", "\n           "),
                  "License: " + licence, "", checked(text, f"{copyright} ({licence})"), ""]
    if found == 0:
        fail(f"nothing in {copyright} for {' '.join(prefixes)}")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


# A Debian version: [epoch:]upstream[-revision].
DEBIAN_VERSION = re.compile(r"(?:(\d+):)?([0-9][A-Za-z0-9.+~-]*?)(?:-([A-Za-z0-9.+~]+))?")
SNAPSHOT = "https://snapshot.debian.org/package/{package}/{version}/"


def debian_source(package, version):
    """What a source package's name and version say of it, by the names the notes use."""
    match = DEBIAN_VERSION.fullmatch(version)
    if not re.fullmatch(r"[a-z0-9][a-z0-9.+-]+", package) or not match:
        fail(f"not a Debian source package and version: {package} {version!r}")
    upstream = match.group(2)
    release = re.match(r"\d+(?:\.\d+)*", upstream).group(0)
    without_epoch = version.split(":", 1)[-1]
    return {
        "QT_VERSION": release,
        "QT_SOURCE_FOLDER": f"{package}-{upstream}",
        "QT_DSC": f"{package}_{without_epoch}.dsc",
        "QT_SNAPSHOT": SNAPSHOT.format(package=package,
                                       version=urllib.parse.quote(version, safe="")),
    }


def notes(template, out, assignments):
    values = {}
    for assignment in assignments:
        name, sep, value = assignment.partition("=")
        if not sep or not re.fullmatch(r"[A-Z_]+", name):
            fail(f"not NAME=VALUE: {assignment}")
        values[name] = value
    if "QT_DEBIAN_VERSION" in values:
        values.update(debian_source(values.get("QT_SOURCE_PACKAGE", ""), values["QT_DEBIAN_VERSION"]))
    with open(template, encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("#")]
    text = re.sub(r"@([A-Z_]+)@", lambda m: values.get(m.group(1), m.group(0)), "".join(lines))
    left = sorted(set(re.findall(r"@[A-Z_]+@", text)))
    if left:
        fail(f"{template}: no value for {', '.join(left)}")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    args = sys.argv[1:]
    if len(args) >= 4 and args[0] == "qt":
        qt_notices(args[1], args[2], args[3:])
    elif len(args) >= 5 and args[0] == "debian":
        debian_notices(args[1], args[2], args[3], args[4:])
    elif len(args) >= 3 and args[0] == "notes":
        notes(args[1], args[2], args[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
