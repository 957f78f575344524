// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The data folder checker on a folder made from the input. Whatever the
// files hold, it reports findings and ends with 0 (sound) or 1 (problems),
// never with an exception; and a folder it calls sound lists every effect.
//
// The input is sections cut at the byte 0x1E (record separator):
//   positive index text  0x1E  negative index text  0x1E  effect file text
// Every effect file that an index line names with a plain file name is
// written with the effect file text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/effect_kinds.h"
#include "data/formats.h"
#include "data/lines.h"
#include "data/paths.h"
#include "data_check.h"
#include "fuzz_check.h"
#include "support/temp_folder.h"

namespace {

using vialdex::fuzz::check;

constexpr char kSection = '\x1E';

std::vector<std::string_view> sections(std::string_view bytes) {
    std::vector<std::string_view> parts;
    for (int i = 0; i < 2; ++i) {
        const std::size_t cut = bytes.find(kSection);
        parts.push_back(bytes.substr(0, cut));
        bytes.remove_prefix(cut == std::string_view::npos ? bytes.size() : cut + 1);
    }
    parts.push_back(bytes);
    return parts;
}

// A name the harness may write in the effect folder: letters, digits and a
// few marks, as every platform spells them alike.
bool plainFileName(std::string_view name) {
    if (name.empty() || name.size() > 40 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return name.back() != '.';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vialdex::testing::TempFolder folder;
    const std::vector<std::string_view> parts =
        sections(std::string_view(reinterpret_cast<const char*>(data), size));

    std::filesystem::remove_all(folder.path() / "data");
    for (const vialdex::EffectKindInfo& info : vialdex::kEffectKinds) {
        const std::string_view index = parts[static_cast<std::size_t>(info.kind)];
        folder.makeFolder(vialdex::effectFolderRelativePath(info.kind));
        folder.write(vialdex::indexRelativePath(info.kind), index);
        std::vector<std::string_view> lines;
        vialdex::splitLines(index, lines, static_cast<std::size_t>(info.nameCount));
        for (const std::string_view line : lines) {
            const auto fileName = vialdex::indexLineFileName(line);
            if (fileName && plainFileName(*fileName)) {
                folder.write(vialdex::effectFolderRelativePath(info.kind) + std::string(*fileName),
                             parts[2]);
            }
        }
    }

    std::ostringstream out;
    std::ostringstream err;
    const int status = vialdex::tools::runChecker({folder.folder() + "data"}, out, err);
    check(status == 0 || status == 1, "the check did not finish");
    check(err.str().empty(), "the check wrote to its error stream");
    // The closing line says which: a file name may hold any text.
    const std::string report = out.str();
    const std::size_t last = report.rfind('\n', report.size() >= 2 ? report.size() - 2 : 0);
    const std::string closing = report.substr(last == std::string::npos ? 0 : last + 1);
    const std::string sound = folder.folder() + "data: sound, 68 effects and ";
    check((status == 0) == (closing.rfind(sound, 0) == 0),
          "a sound folder was not reported with every effect");
    // Whatever the data holds, the report never drives a terminal: no control
    // character but the line ends, none of C1 in UTF-8 either.
    for (std::size_t i = 0; i < report.size(); ++i) {
        const auto byte = static_cast<unsigned char>(report[i]);
        const bool c1 = byte == 0xC2 && i + 1 < report.size() &&
                        static_cast<unsigned char>(report[i + 1]) < 0xA0 &&
                        static_cast<unsigned char>(report[i + 1]) >= 0x80;
        check(byte >= 0x20 || byte == '\n', "the report holds a control character");
        check(byte != 0x7F && !c1, "the report holds a control character");
    }
    // One line a problem, and the closing line.
    const std::size_t lineCount =
        static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n'));
    const std::string problems = folder.folder() + "data: ";
    if (status == 1) {
        check(closing.rfind(problems, 0) == 0, "the closing line names another folder");
        check(lineCount == std::stoul(closing.substr(problems.size())) + 1,
              "the report has another number of lines than of problems");
    } else {
        check(lineCount == 1, "a sound folder's report has more than its closing line");
    }
    return 0;
}
