// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory_policy.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <QString>
#include <cstdio>

#include "data/potion_data.h"
#include "error_box.h"
#include "error_text.h"

namespace vialdex {

namespace {

constexpr std::size_t kCushionBytes = std::size_t{8} << 20;

// Address space from the system, committed (charged as memory the program
// may write) and never touched; nullptr when there is none.
void* mapRoom(std::size_t bytes) noexcept {
#ifdef _WIN32
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
#endif
}

void unmapRoom(void* start, std::size_t bytes) noexcept {
#ifdef _WIN32
    static_cast<void>(bytes);
    VirtualFree(start, 0, MEM_RELEASE);
#else
    munmap(start, bytes);
#endif
}

bool haveRoom(std::size_t bytes) noexcept {
    void* room = mapRoom(bytes);
    if (room == nullptr) {
        return false;
    }
    unmapRoom(room, bytes);
    return true;
}

void*& cushion() {
    static void* start = nullptr;
    return start;
}

void giveUpCushion() noexcept {
    if (cushion() != nullptr) {
        unmapRoom(cushion(), kCushionBytes);
        cushion() = nullptr;
    }
}

}  // namespace

void keepMemoryCushion() noexcept {
    if (cushion() == nullptr) {
        cushion() = mapRoom(kCushionBytes);
    }
}

bool haveRoomToStart(std::size_t bytes) noexcept {
    keepMemoryCushion();
    return cushion() != nullptr && haveRoom(bytes + kStartingRoomBytes);
}

void ensureRoom(std::size_t bytes) {
    // Without the cushion the box that says so could not be shown safely.
    keepMemoryCushion();
    if (cushion() == nullptr || !haveRoom(bytes + kWorkingRoomBytes)) {
        throw std::bad_alloc();
    }
}

void ensureRoomFor(const PotionListing& listing) {
    // What Qt 6.4 took here for the largest listings, and half again.
    constexpr std::size_t kBytesPerLine = 600;  // in each memo
    constexpr std::size_t kBytesPerCharacter = 6;
    const std::size_t characters = listing.ingredients.size() + listing.sideEffects.size();
    ensureRoom(2 * listing.count * kBytesPerLine + characters * kBytesPerCharacter);
}

void showOutOfMemory() noexcept {
    giveUpCushion();
    try {
        showErrorBox(ownErrorBoxText(kOutOfMemoryText));
    } catch (...) {
        std::fprintf(stderr, "%s.\n", kOutOfMemoryText);
    }
    keepMemoryCushion();
}

}  // namespace vialdex
