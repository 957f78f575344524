// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program does about running out of memory, in one place.
//
// Running out is a lookup's failure like any other: the out-of-memory box
// (kOutOfMemoryText), every control as it was, and the next lookup works.
// Three parts make that hold:
//
//  - The room check. Qt's text classes cannot go on after an allocation
//    fails inside them, so before a listing is shown, and before any control
//    changes, ensureRoomFor asks for about 1.5 times the memory the two
//    memos' documents will take (docs/performance.md) and gives it back at
//    once; when it is not there the lookup fails with std::bad_alloc. It
//    asks the system for address space itself (mmap, or VirtualAlloc on
//    Windows), committed but never touched, so no page is used. Asked
//    through new[], a block that large is mapped and unmapped by the
//    allocator, and glibc's then raises its thresholds to that size (up to
//    32 MiB): later large blocks come from the heap and stay resident once
//    freed (3 MiB more after the next lookup, docs/performance.md). The
//    system call leaves the allocator as it found it.
//  - The cushion. 8 MiB of address space, taken the same way when the
//    application starts, is given up when memory runs out, so that Qt finds
//    room for the box (its widgets, fonts) and the program goes on; it is
//    taken again once the box is closed.
//  - Working room. Qt leaves many of its own allocations unchecked (a new
//    widget's connections, a paint's regions) or throws through frames that
//    cannot pass an exception: one that fails there ends the program, before
//    or after anything could catch it. So memory may run out only where the
//    program checks: it builds its window only with the cushion held and
//    room for the window and kStartingRoomBytes more, and goes on only with
//    kStartingRoomBytes still free once the window is shown; the room check
//    takes the cushion back first (refusing when it cannot) and leaves
//    kWorkingRoomBytes beside the listing.
//  - The catch. A handler that runs out (std::bad_alloc from the data layer,
//    the room check or Qt) ends in handleEvent (handler_guard.h), which calls
//    showOutOfMemory; Qt's own work for an event (a copy of a whole large
//    listing, say) ends in Application::notify, which delivers every event
//    through deliverOrShowOutOfMemory. Either way the exception stops there.
//
// tests/ui/memory_policy_test.cpp makes the lookup's allocations fail one
// at a time; tests/app/memory_cap_test.sh runs the program under
// address-space caps.
#pragma once

#include <cstddef>
#include <new>

namespace vialdex {

struct PotionListing;

// Takes the cushion, unless it is held already; when there is no room for
// it, it is taken at the next chance.
void keepMemoryCushion() noexcept;

// Free address space kept beside the cushion for Qt's own work (painting,
// layout): to start, and after a lookup's listing. The start asks for more,
// so that what the first box keeps (about 130 KiB) leaves a lookup room.
inline constexpr std::size_t kStartingRoomBytes = std::size_t{2} << 20;
inline constexpr std::size_t kWorkingRoomBytes = std::size_t{1} << 20;

// Takes the cushion if it is not held; true when it is held and bytes and
// kStartingRoomBytes more are free.
bool haveRoomToStart(std::size_t bytes) noexcept;

// Throws std::bad_alloc when the memos have no room for listing.
void ensureRoomFor(const PotionListing& listing);

// Throws std::bad_alloc when the cushion cannot be held or bytes and
// kWorkingRoomBytes more of address space cannot be had from the system;
// takes nothing from the allocator.
void ensureRoom(std::size_t bytes);

// Gives up the cushion, shows the out-of-memory box (or, when even that
// fails, writes its text to standard error) and takes the cushion again.
void showOutOfMemory() noexcept;

// deliver() (an event's delivery), with running out of memory shown instead
// of thrown on; false, "not handled", then.
template <typename Deliver>
bool deliverOrShowOutOfMemory(Deliver&& deliver) {
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        showOutOfMemory();
        return false;
    }
}

}  // namespace vialdex
