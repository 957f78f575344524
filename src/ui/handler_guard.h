// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The guard every Qt handler runs in, so that no exception crosses a Qt
// frame: a failure ends the handler and is shown in the error box.
#pragma once

#include <filesystem>
#include <functional>

namespace vialdex {

// Runs one event handler. A failure ends it and is shown in the error box:
// a path the failure names is spelled by pathText against programFolder (the
// folder the data folder is in; empty where the handler names no file), and
// running out of memory is left to memory_policy.h.
void handleEvent(const std::function<void()>& handler, const std::filesystem::path& programFolder);

}  // namespace vialdex
