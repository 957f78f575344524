#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the seed corpus, fuzz/corpus/<target>/seed-*, from the texts the
data tests use (tests/data/*_test.cpp and tests/support/data_fixture.h).
Run it again after changing those fixtures. The other files beside the
seeds are left alone: inputs the fuzzers found, crashes (crash-*) and new
coverage (named by their SHA-1), kept so that the replay runs them too."""
from pathlib import Path

CORPUS = Path(__file__).resolve().parent / "corpus"

# tests/support/data_fixture.h
FOUR_POTIONS = b"Reed, Ash$Fatigue\r\nMoss, Salt, Ash\r\n$Drain$Chill\r\nPeat, Reed$\r\n"


def numbered_index(prefix: str, file: str, count: int) -> bytes:
    return b"".join(f"{prefix} {i}*{file}{i}.dat\r\n".encode() for i in range(1, count + 1))


# tests/data/lines_test.cpp, the line rules
LINE_TEXTS = [
    b"", b"abc", b"A*a.dat\r\nB*b.dat\r\n", b"a\nb\n", b"a\rb\r", b"x\r\r\ny", b"x\n\ry",
    b"a\n\nb", b"\r\n", b"\n\n\r\n", b"a\nb\0c\nd\n", b"a\r\n\0b", b"\0abc", b"  a b  \n\t",
    bytes(b for b in range(1, 256) if b not in (13, 10)) * 2,
]

# tests/data/formats_test.cpp, index and potion lines
SPLIT_LINES = [
    b"Alpha*a.dat", b" Alpha *a.dat", b"Alpha* a.dat ", b"Alpha*sub*x.dat", b"Alpha*",
    b"*a.dat", b"No star", b"ab$cd", b"abc", b"$cd", b"ab$", b"a$b$c", b"Root$Fatigue$Drain",
    b" a , b $ c ", b"K\xf6nigsmoos$Fr\xf6stel\r\nNo star line\r\n",
]

# tests/data/potion_data_test.cpp, the effect files listed
LISTINGS = [
    b"ab$cd", b"abc", b"$cd", b"ab$", b"\r\n", b"a$b$c", b"", b"a$x\r\nb\r\nc$y\r\n", b"a\nb",
    b"K\xf6nigsmoos$Fr\xf6stel\r\n" * 12,
]

SECTION = b"\x1e"


def lookup(control: int, index: bytes, effects: bytes, chosen: bytes | None = None) -> bytes:
    data = bytes([control]) + index + SECTION + effects
    return data if chosen is None else data + SECTION + chosen


POSITIVE = numbered_index("Positive", "p", 53)
NEGATIVE = numbered_index("Negative", "n", 15)
LOOKUPS = [
    lookup(2 * 1, POSITIVE, FOUR_POTIONS),  # the first name
    lookup(2 * 53, POSITIVE, FOUR_POTIONS),  # the last name
    lookup(2 * 15 + 1, NEGATIVE, FOUR_POTIONS),
    lookup(0, POSITIVE, FOUR_POTIONS),  # the empty name
    lookup(1, NEGATIVE, FOUR_POTIONS, b"Nothing"),  # an unknown name
    lookup(0, POSITIVE, FOUR_POTIONS, b"positive 1"),
    lookup(0, numbered_index("Positive", "p", 40), FOUR_POTIONS),  # a short index
    lookup(0, numbered_index("Positive", "p", 6) + b"Lonely\r\n" + numbered_index("Later", "l", 46),
           FOUR_POTIONS, b"Lonely"),  # a line without a star
    lookup(1, b"Bare*\r\n" + numbered_index("Negative", "n", 14), FOUR_POTIONS, b"Bare"),
    lookup(0, b" Frost Ward *f.dat\r\nL\xe9ger \xdf*l.dat\r\n" + numbered_index("Positive", "p", 51),
           FOUR_POTIONS, b"L\xe9ger \xdf"),
] + [lookup(2 * 7, POSITIVE, text) for text in LISTINGS]


def write(target: str, inputs: list[bytes]) -> None:
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("seed-*"):
        old.unlink()
    for number, data in enumerate(inputs, 1):
        (folder / f"seed-{number:02}").write_bytes(data)


write("line_reader", LINE_TEXTS + [POSITIVE, FOUR_POTIONS])
write("line_split", SPLIT_LINES + [FOUR_POTIONS])
write("lookup", LOOKUPS)
