// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_description.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui_test_support.h"  // PrintTo for QString

namespace vialdex {
namespace {

// Checks that a SpokenNotice reports each text through its signal, in order, while staying
// invisible in a shown window. To assistive technology it is an invisible notification whose name
// is the text said last. The wording of a result, an effect followed by its count, is checked
// along with it.
TEST(SpokenNotice, IsNeverShownAndSaysEachTextOnceAsANotificationNamedByIt) {
    QWidget window;
    // The window is the parent and deletes the notice.
    auto* notice = new SpokenNotice(&window);
    window.show();
    std::vector<QString> said;
    QObject::connect(notice, &SpokenNotice::said,
                     [&said](const QString& text) { said.push_back(text); });
    notice->say("Bog Sight: 20 Potions Found");
    notice->say("Positive Effect: None");
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(said, (std::vector<QString>{"Bog Sight: 20 Potions Found", "Positive Effect: None"}));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
    EXPECT_TRUE(spoken->state().invisible);
    // The second text has replaced the first as the name.
    EXPECT_EQ(spoken->text(QAccessible::Name), "Positive Effect: None");
    EXPECT_EQ(resultDescription("Bog Sight", "1 Potion Found"), "Bog Sight: 1 Potion Found");
}

}  // namespace
}  // namespace vialdex
