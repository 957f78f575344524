// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_description.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QString>
#include <ostream>
#include <string>

namespace vialdex {
namespace {

constexpr char kHint[] = "The Ingredients Needed Will Appear Here";

struct DescriptionCase {
    const char* name;
    QString firstLine;
    QString found;
    QString described;
    friend void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }
};

class ResultDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ResultDescription, SaysTheCountOfAListingOrTheMessageShownThenTheHint) {
    EXPECT_EQ(resultDescription(GetParam().firstLine, GetParam().found, kHint),
              GetParam().described);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultDescription,
    ::testing::Values(DescriptionCase{"Listing", "1) Reed, Ash", "20 Potions Found",
                                      QString("20 Potions Found. ") + kHint},
                      DescriptionCase{"ListingWithoutIngredients", "1) ", "1 Potion Found",
                                      QString("1 Potion Found. ") + kHint},
                      DescriptionCase{"EmptyListing", "", "0 Potions Found",
                                      QString("0 Potions Found. ") + kHint},
                      // A message replaces the listing in the memo; the count beside it is
                      // an earlier lookup's.
                      DescriptionCase{"NothingChosen", "Please Select An Effect",
                                      "20 Potions Found",
                                      QString("Please Select An Effect. ") + kHint},
                      DescriptionCase{"FailedLookup", "positivechosen", "4 Potions Found",
                                      QString("positivechosen. ") + kHint},
                      DescriptionCase{"NothingYet", "", "", kHint}),
    [](const ::testing::TestParamInfo<DescriptionCase>& test) {
        return std::string(test.param.name);
    });

// The count label is found by its mark, not by its name.
TEST(ResultNotice, IsTheMarkedLabelWhateverItsName) {
    QLabel marked;
    marked.setObjectName("Other");
    markAsResultNotice(&marked);
    marked.setText("4 Potions Found");
    QAccessibleInterface* notice = resultNoticeAccessible(&marked);
    ASSERT_NE(notice, nullptr);
    // Qt's cache owns it from here and deletes it with the label.
    QAccessible::registerAccessibleInterface(notice);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->text(QAccessible::Name), "4 Potions Found");

    QLabel named;
    named.setObjectName("LFound");
    EXPECT_EQ(resultNoticeAccessible(&named), nullptr);
}

}  // namespace
}  // namespace vialdex
