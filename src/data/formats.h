// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The two line formats of the data folder. A line is split at its first
// separator character; nothing is trimmed.
//   index line:  effect name "*" effect file name
//   potion line: ingredients "$" side effects
#pragma once

#include <optional>
#include <string_view>

namespace vialdex {

// Everything before the first "*"; the whole line when it has none.
std::string_view indexLineName(std::string_view line);

// Everything after the first "*" (empty when "*" is last); nullopt when the
// line has no "*".
std::optional<std::string_view> indexLineFileName(std::string_view line);

// Everything before the first "$"; the whole line when it has none.
std::string_view potionIngredients(std::string_view line);

// Everything after the first "$"; empty when the line has none.
std::string_view potionSideEffects(std::string_view line);

}  // namespace vialdex
