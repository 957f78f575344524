// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/lines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vialdex {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

// Checks how text is cut into lines: which bytes end a line, what a text without a final line end
// gives, and how the line limit and the count behave. The parameterized cases and the byte sweep
// go through split, which copies the views that splitLines fills in into strings, so that they
// compare with literal lists. The last test calls splitLines and countLines directly, because
// split passes no limit and drops the result.
Lines split(std::string_view text) {
    std::vector<std::string_view> views;
    splitLines(text, views);
    return Lines(views.begin(), views.end());
}

struct LineCase {
    const char* name;
    std::string text;
    Lines lines;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, CutsTextIntoLines) {
    EXPECT_EQ(split(GetParam().text), GetParam().lines);
}

// In CrCrLf the first CR ends "x" and the CR LF pair after it ends an empty line, which gives "x",
// "" and "y".
INSTANTIATE_TEST_SUITE_P(
    Cases, LineRules,
    ::testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"NoLineEnd", "abc", {"abc"}},
        LineCase{"CrLfPairsAreOneEndAndNoEmptyLastLine",
                 "A*a.dat\r\nB*b.dat\r\n",
                 {"A*a.dat", "B*b.dat"}},
        LineCase{"LfAlone", "a\nb\n", {"a", "b"}}, LineCase{"CrAlone", "a\rb\r", {"a", "b"}},
        LineCase{"CrCrLf", "x\r\r\ny", {"x", "", "y"}}, LineCase{"LfCr", "x\n\ry", {"x", "", "y"}},
        LineCase{"TwoLfs", "a\n\nb", {"a", "", "b"}}, LineCase{"LoneLineEnd", "\r\n", {""}},
        LineCase{"OnlyEmptyLines", "\n\n\r\n", {"", "", ""}},
        LineCase{"NulEndsTheText", "a\nb\0c\nd\n"s, {"a", "b"}},
        LineCase{"NulAfterLineEnd", "a\r\n\0b"s, {"a"}}, LineCase{"NulFirst", "\0abc"s, {}},
        LineCase{"SpacesKept", "  a b  \n\t", {"  a b  ", "\t"}}),
    [](const ::testing::TestParamInfo<LineCase>& test) { return std::string(test.param.name); });

TEST(LineRules, KeepsEveryByteButLineEndsAndNul) {
    std::string bytes;
    // Zero is left out because a NUL ends the text, so 253 byte values remain once CR and LF are
    // skipped.
    for (int b = 1; b <= 0xFF; ++b) {
        if (b != '\r' && b != '\n') {
            bytes.push_back(static_cast<char>(b));
        }
    }
    EXPECT_EQ(split(bytes + "\r\n" + bytes), (Lines{bytes, bytes}));
}

TEST(LineRules, StopAtTheMostLinesAskedFor) {
    std::vector<std::string_view> lines;
    // Three lines against a limit of 2 give false, yet the first two stay in the list.
    EXPECT_FALSE(splitLines("a\nb\r\nc", lines, 2));
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b"}));
    EXPECT_TRUE(splitLines("a\nb\r\nc", lines, 3));
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(splitLines("", lines, 0));
    EXPECT_EQ(countLines("a\nb\r\nc\r\n\n"), 4u);
    EXPECT_EQ(countLines("x\0y\nz"s), 1u);
}

}  // namespace
}  // namespace vialdex
