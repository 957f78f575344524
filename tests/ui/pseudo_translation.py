#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: pseudo_translation.py SOURCE.ts PSEUDO.ts
# Fills a translation source that lupdate made with a pseudo-translation:
# every text becomes "[text]", its %n and %1 markers kept, each plural form
# alike. A window shown through it has every translated text bracketed.
import sys
import xml.etree.ElementTree as ElementTree


def main(source_path, pseudo_path):
    tree = ElementTree.parse(source_path)
    for message in tree.iter("message"):
        bracketed = "[" + (message.findtext("source") or "") + "]"
        translation = message.find("translation")
        translation.attrib.pop("type", None)
        forms = translation.findall("numerusform")
        for form in forms:
            form.text = bracketed
        if not forms:
            translation.text = bracketed
    tree.write(pseudo_path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pseudo_translation.py SOURCE.ts PSEUDO.ts")
    main(sys.argv[1], sys.argv[2])
