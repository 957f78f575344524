// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The line reader on any bytes: splitLines on the text itself, and
// readFileIntoList on the same bytes written to a file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/lines.h"
#include "data/string_list.h"
#include "fuzz_check.h"
#include "support/temp_folder.h"

namespace {

using vialdex::fuzz::check;

// The lines must give back the text they came from: each line is the text at
// the cursor, followed by one line end (CR, LF or CR LF) unless the text ends
// there, and together they cover everything before the first NUL.
void checkLinesRebuildText(std::string_view text, const std::vector<std::string>& lines) {
    const std::string_view used = text.substr(0, text.find('\0'));
    std::size_t at = 0;
    for (const std::string& line : lines) {
        check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
              "a line holds a line end or NUL");
        check(used.substr(at, line.size()) == line, "a line is not the text at its place");
        at += line.size();
        const std::size_t lineStart = at;
        if (at < used.size() && used[at] == '\r') {
            ++at;
        }
        if (at < used.size() && used[at] == '\n') {
            ++at;
        }
        check(at > lineStart || at == used.size(), "a line stops before a line end");
    }
    check(at == used.size(), "the lines stop before the text ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> views;
    vialdex::splitLines(text, views);
    const std::vector<std::string> lines(views.begin(), views.end());
    checkLinesRebuildText(text, lines);

    static const vialdex::testing::TempFolder folder;
    const std::string path = folder.write("f.dat", text).string();
    vialdex::StringList list;
    list.append("from before");
    vialdex::readFileIntoList(path, list);
    check(std::equal(list.items().begin(), list.items().end(), lines.begin(), lines.end()),
          "the file's lines differ from the text's");
    return 0;
}
