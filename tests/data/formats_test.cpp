// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vialdex {
namespace {

// Checks that index and potion lines are cut in two at their first separator, "*" or "$", with
// blanks kept and later separators left in the second part. Each kind of line has a table of rows,
// a line with the parts expected of it, and one parameterized test that runs two parsing functions
// on every row. An index line without its separator has no file name at all, while a potion line
// without one has empty side effects.
struct IndexCase {
    std::string line;
    std::string name;
    std::optional<std::string> fileName;
    friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class IndexLines : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexLines, SplitAtTheFirstStar) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(indexLineName(c.line), c.name);
    const auto fileName = indexLineFileName(c.line);
    // Ends the test on a mismatch, so that c.fileName is not dereferenced when it holds nothing.
    // "Alpha*" must give an empty file name and "No star" none, and has_value() tells the two
    // apart.
    ASSERT_EQ(fileName.has_value(), c.fileName.has_value());
    if (fileName) {
        EXPECT_EQ(*fileName, *c.fileName);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexLines,
                         ::testing::Values(IndexCase{"Alpha*a.dat", "Alpha", "a.dat"},
                                           IndexCase{" Alpha *a.dat", " Alpha ", "a.dat"},
                                           IndexCase{"Alpha* a.dat ", "Alpha", " a.dat "},
                                           IndexCase{"Alpha*sub*x.dat", "Alpha", "sub*x.dat"},
                                           IndexCase{"Alpha*", "Alpha", ""},
                                           IndexCase{"*a.dat", "", "a.dat"},
                                           IndexCase{"No star", "No star", std::nullopt},
                                           IndexCase{"", "", std::nullopt}));

struct PotionCase {
    std::string line;
    std::string ingredients;
    std::string sideEffects;
    friend void PrintTo(const PotionCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class PotionLines : public ::testing::TestWithParam<PotionCase> {};

TEST_P(PotionLines, SplitAtTheFirstDollar) {
    const PotionCase& c = GetParam();
    EXPECT_EQ(potionIngredients(c.line), c.ingredients);
    EXPECT_EQ(potionSideEffects(c.line), c.sideEffects);
}

// Side effects are empty both for "abc", which has no "$", and for "ab$", which ends in one, so an
// empty result does not tell whether the separator was there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PotionLines,
    ::testing::Values(PotionCase{"ab$cd", "ab", "cd"}, PotionCase{"abc", "abc", ""},
                      PotionCase{"$cd", "", "cd"}, PotionCase{"ab$", "ab", ""},
                      PotionCase{"", "", ""}, PotionCase{"a$b$c", "a", "b$c"},
                      PotionCase{"Root$Fatigue$Drain", "Root", "Fatigue$Drain"},
                      PotionCase{" a , b $ c ", " a , b ", " c "}));

}  // namespace
}  // namespace vialdex
