// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handler_guard.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <new>

#include "error_box.h"
#include "error_text.h"
#include "memory_policy.h"

namespace vialdex {

void handleEvent(const std::function<void()>& handler, const std::filesystem::path& programFolder) {
    const auto show = [](const QString& text) {
        // The box itself may find no memory left; nothing may leave here.
        try {
            showErrorBox(text);
        } catch (...) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
    };
    try {
        handler();
    } catch (const std::bad_alloc&) {
        showOutOfMemory();
    } catch (const std::exception& error) {
        show(errorBoxText(error, programFolder));
    } catch (...) {
        show(ownErrorBoxText(kUnknownFailureText));
    }
}

}  // namespace vialdex
