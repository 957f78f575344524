// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Running out of memory: this test program's allocations can be made to
// fail, one large one at a time, wherever a lookup makes them.
#include "ui/memory_policy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/data_fixture.h"
#include "support/temp_folder.h"
#include "ui/form1.h"
#include "ui_test_support.h"

namespace {

// The large allocations of a lookup are the data layer's own: the file's
// text, its lines and the listings. Qt's are small, or made with malloc.
constexpr std::size_t kLarge = 16 * 1024;
// Counting down the large allocations to the one that fails; -1 for none.
int largeAllocationsBeforeFailure = -1;
// The largest allocation asked of operator new so far.
std::size_t largestAllocation = 0;

}  // namespace

namespace {

void* allocate(std::size_t size) {
    largestAllocation = std::max(largestAllocation, size);
    if (size >= kLarge && largeAllocationsBeforeFailure >= 0 &&
        largeAllocationsBeforeFailure-- == 0) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// Both forms: the sanitizers' own new[] would not call a replaced new.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace vialdex {
namespace {

// The room check asks the system, so that the allocator is left as it was:
// nothing of it goes through operator new, and what cannot be had throws.
TEST(RoomCheck, AsksTheSystemAndThrowsWhenThereIsNoRoom) {
    constexpr std::size_t kRoom = std::size_t{64} << 20;
    // More than any address space holds.
    constexpr std::size_t kNoRoom = std::size_t{1} << 60;
    largestAllocation = 0;
    EXPECT_NO_THROW(ensureRoom(kRoom));
    EXPECT_THROW(ensureRoom(kNoRoom), std::bad_alloc);
    EXPECT_LT(largestAllocation, kLarge);
}

// Qt's own work for an event may run out of memory (a copy of a whole large
// listing): the application shows the box instead of ending the program.
TEST(OutOfMemoryInAnEvent, IsShownAndTheProgramGoesOn) {
    struct Hungry : QObject {
        bool event(QEvent* event) override {
            if (event->type() == QEvent::User) {
                throw std::bad_alloc();
            }
            return QObject::event(event);
        }
    } hungry;
    QEvent event(QEvent::User);
    const std::vector<testing::ShownBox> boxes =
        testing::answerBoxes([&] { QCoreApplication::sendEvent(&hungry, &event); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of memory: there was not enough free memory to finish this.");
}

TEST(OutOfMemory, ALookupThatRunsOutSaysSoAndLeavesTheWindowAsItWas) {
    testing::TempFolder folder;
    testing::writeDataFolder(folder);
    // Potions enough for every large allocation of the lookup.
    std::string potions;
    for (int k = 0; k < 2000; ++k) {
        potions += "Reed " + std::to_string(k) + "$Chill\r\n";
    }
    folder.write("data/p/p2.dat", potions);
    TForm1 form(folder.folder());
    auto* box = form.findChild<QComboBox*>("CBPositive");
    auto* ingredients = form.findChild<QPlainTextEdit*>("MIngredients");
    auto* sideEffects = form.findChild<QPlainTextEdit*>("MSideEffects");
    auto* found = form.findChild<QLabel*>("LFound");
    auto* calculate = form.findChild<QPushButton*>("BCalc");
    box->setCurrentIndex(0);
    ASSERT_TRUE(testing::answerBoxes([&] { calculate->click(); }).empty());
    const QString before[] = {ingredients->toPlainText(), sideEffects->toPlainText(),
                              found->text()};
    box->setCurrentIndex(1);
    int failures = 0;
    for (int failing = 0;; ++failing) {
        largeAllocationsBeforeFailure = failing;
        const auto boxes = testing::answerBoxes([&] { calculate->click(); });
        const bool failed = largeAllocationsBeforeFailure < 0;
        largeAllocationsBeforeFailure = -1;
        if (!failed) {
            EXPECT_TRUE(boxes.empty());
            break;
        }
        ++failures;
        ASSERT_EQ(boxes.size(), 1u) << failing;
        EXPECT_EQ(boxes[0].text, "Out of memory: there was not enough free memory to finish this.")
            << failing;
        EXPECT_EQ(ingredients->toPlainText(), before[0]) << failing;
        EXPECT_EQ(sideEffects->toPlainText(), before[1]) << failing;
        EXPECT_EQ(found->text(), before[2]) << failing;
    }
    // The file's text, read once for both memos, and the two listings' texts.
    EXPECT_GE(failures, 4);
    EXPECT_EQ(found->text(), "2000 Potions Found");
}

}  // namespace
}  // namespace vialdex
