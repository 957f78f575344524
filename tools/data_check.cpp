// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_check.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "data/errors.h"
#include "data/file_access.h"
#include "data/formats.h"
#include "data/lines.h"
#include "data/paths.h"
#include "data/potion_data.h"
#include "data/string_list.h"
#include "data/windows1252.h"
#include "quoted.h"

namespace vialdex::tools {

namespace {

std::string byteText(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

// Why an index line's effect file name reaches outside the effect folder, as
// the program joins it to the folder's path unchanged; empty when it stays in.
// Both separators count on every system: a data folder may be copied across.
std::string leavesFolderBecause(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.front() == '/' || name.front() == '\\') {
        return "is an absolute path";
    }
    if (name.size() >= 2 && letter(name[0]) && name[1] == ':') {
        return "starts with the drive " + tools::quotedText(name.substr(0, 2));
    }
    // ".." as a part of the path: "a..b.dat" names a file in the folder.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") {
            return "contains " + tools::quotedText("..");
        }
        start = end + 1;
    }
    for (const std::string_view separator : {"/", "\\"}) {
        if (name.find(separator) != std::string_view::npos) {
            return "contains " + tools::quotedText(separator);
        }
    }
    return {};
}

// Why a file that readWholeFile refused can't be opened, as the file system
// tells it now.
std::string cannotOpenBecause(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    if (error == std::errc::permission_denied) {
        return "permission denied";  // to a folder on the way
    }
    if (own.type() == fs::file_type::not_found) {
        return "no such file";
    }
    if (own.type() == fs::file_type::none) {
        std::string message = error.message();
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
            message.pop_back();  // as Windows ends its messages
        }
        return printableBytes(message);
    }
    fs::file_status target = own;
    if (own.type() == fs::file_type::symlink) {
        target = fs::status(path, error);
        if (error == std::errc::too_many_symbolic_link_levels) {
            return "it is a link in a loop";
        }
        if (error == std::errc::permission_denied) {
            return "permission denied";
        }
        if (target.type() == fs::file_type::not_found) {
            return "it is a link to a missing file";
        }
    }
    switch (target.type()) {
        case fs::file_type::regular:
            break;
        case fs::file_type::directory:
            return "it is a folder";
        case fs::file_type::fifo:
            return "it is a FIFO (named pipe)";
        default:
            return "it is a device or socket, not a file";
    }
    errno = 0;
    const std::ifstream probe(path, std::ios::binary);
    if (!probe.is_open() && (errno == EACCES || errno == EPERM)) {
        return "permission denied";
    }
    return "it could not be read";
}

// A path below folder, both with their links resolved.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto end = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first;
    return end == folder.end() || (std::next(end) == folder.end() && end->empty());
}

// The most of an effect file cut into lines at once when counting them.
constexpr std::size_t kLinePieceBytes = std::size_t{1} << 20;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

class Checker {
  public:
    explicit Checker(const std::string& programFolder)
        : programFolder_(pathFromAnsi(programFolder)), data_(programFolder) {
        std::error_code error;
        realDataFolder_ = std::filesystem::canonical(
            joinPath(programFolder_, std::string(kDataFolderName)), error);
    }

    CheckReport run() {
        for (const EffectKindInfo& info : kEffectKinds) {
            checkKind(info.kind);
        }
        return std::move(report_);
    }

  private:
    // One file's problems, reported in line order.
    class FileProblems {
      public:
        explicit FileProblems(std::filesystem::path path)
            : path_(std::move(path)), printed_(printablePath(path_)) {}
        void add(std::size_t line, const std::string& message) {
            lines_.emplace_back(line, printed_ + ":" + std::to_string(line) + ": " + message);
        }
        void addToFile(const std::string& message) {
            lines_.emplace_back(0, printed_ + ": " + message);
        }
        void moveTo(std::vector<std::string>& problems) {
            std::stable_sort(lines_.begin(), lines_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& line : lines_) {
                problems.push_back(std::move(line.second));
            }
            lines_.clear();
        }
        const std::filesystem::path& path() const { return path_; }

      private:
        std::filesystem::path path_;
        std::string printed_;
        std::vector<std::pair<std::size_t, std::string>> lines_;
    };

    // Reads the file's bytes and reports the ones that are not text, with
    // lines counted by the program's line rules. False when it can't be
    // read, or is larger than the program reads a file of its kind (refused
    // by its size before it is read, and reported).
    // firstText is what the first line holds, for a byte-order mark before it.
    static bool checkBytes(FileProblems& problems, std::size_t maxBytes, const char* kind,
                           const char* firstText) {
        std::string text;
        try {
            text = readWholeFile(problems.path(), maxBytes);
        } catch (const FileOpenError&) {
            return false;
        } catch (const FileTooLargeError& error) {
            problems.addToFile("has " + std::to_string(error.size()) +
                               " bytes; the program refuses " + kind + " of more than " +
                               std::to_string(maxBytes) + " bytes");
            return false;
        }
        std::size_t line = 1;
        bool reported = false;  // one report a line is enough
        // The program reads text as Windows-1252, where the mark is three characters.
        if (std::string_view(text).starts_with("\xEF\xBB\xBF")) {
            problems.add(line, std::string("starts with a UTF-8 byte-order mark (bytes 0xEF 0xBB "
                                           "0xBF), which the program shows as \"\xC3\xAF\xC2\xBB"
                                           "\xC2\xBF\" before the ") +
                                   firstText);
            reported = true;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\r' || byte == '\n') {
                if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                ++line;
                reported = false;
            } else if (byte == 0) {
                problems.add(line,
                             "byte 0x00 ends the text here; the program reads nothing after it");
                return true;
            } else if (!reported && ((byte < 0x20 && byte != '\t') || byte == 0x7F)) {
                problems.add(line, "byte " + byteText(byte) + " is not text");
                reported = true;
            } else if (!reported && byte >= 0x80 && printing::isControl(kWindows1252[byte])) {
                // One of the five bytes the code page leaves undefined.
                problems.add(line, "byte " + byteText(byte) +
                                       " is no character in Windows-1252, the data's code page");
                reported = true;
            }
        }
        return true;
    }

    void checkKind(EffectKind kind) {
        FileProblems index(indexFilePath(data_.programFolder(), kind));
        std::vector<std::string> effectFileProblems;
        checkIndex(kind, index, effectFileProblems);
        index.moveTo(report_.problems);
        report_.problems.insert(report_.problems.end(), effectFileProblems.begin(),
                                effectFileProblems.end());
    }

    void checkIndex(EffectKind kind, FileProblems& index,
                    std::vector<std::string>& effectFileProblems) {
        const int wanted = effectNameCount(kind);
        StringList indexLines;
        try {
            readFileIntoList(indexFilePath(data_.programFolder(), kind), indexLines,
                             kMaxIndexFileBytes, static_cast<std::size_t>(wanted));
        } catch (const FileOpenError& error) {
            index.addToFile("can't be opened: " + cannotOpenBecause(error.path()));
            return;
        } catch (const FileTooLargeError&) {
            // checkBytes reports it.
        }
        if (!checkBytes(index, kMaxIndexFileBytes, "an index file", "first effect name")) {
            return;
        }
        const std::vector<std::string>& lines = indexLines.items();
        if (indexLines.count() < wanted) {
            index.add(lines.size() + 1, "the index ends after " + std::to_string(lines.size()) +
                                            " lines; the program needs " + std::to_string(wanted));
        }
        const std::size_t used = std::min(lines.size(), static_cast<std::size_t>(wanted));
        // The program refuses the whole index for one line too long.
        bool tooLong = false;
        for (std::size_t i = 0; i < used; ++i) {
            if (lines[i].size() > kMaxIndexLineBytes) {
                index.add(i + 1, "the line has " + std::to_string(lines[i].size()) +
                                     " bytes; the program refuses an index with a line of more "
                                     "than " +
                                     std::to_string(kMaxIndexLineBytes) + " bytes");
                tooLong = true;
            }
        }
        if (tooLong) {
            return;
        }
        try {
            data_.LoadEffectNames(kind);
        } catch (const ListIndexError&) {
            // Reported above; the names before the index's end stay, as in
            // the program.
        }
        std::map<std::string_view, std::size_t> firstLineOf;
        for (std::size_t i = 0; i < used; ++i) {
            if (checkIndexLine(kind, index, i + 1, lines[i], firstLineOf)) {
                checkEffect(kind, index, i + 1, std::string(indexLineName(lines[i])),
                            effectFileProblems);
            }
        }
    }

    // True when the line names an effect that the program can choose.
    bool checkIndexLine(EffectKind kind, FileProblems& index, std::size_t number,
                        const std::string& line,
                        std::map<std::string_view, std::size_t>& firstLineOf) const {
        if (line.empty()) {
            index.add(number, "empty line; an effect name, \"*\" and a file name are needed");
            return false;
        }
        const std::string_view name = indexLineName(line);
        const std::optional<std::string_view> fileName = indexLineFileName(line);
        bool usable = true;
        if (name.empty()) {
            index.add(number, "no effect name before \"*\"");
            usable = false;
        } else if (const auto [first, isNew] = firstLineOf.emplace(name, number); !isNew) {
            index.add(number, "effect name " + tools::quotedText(name) + " is also on line " +
                                  std::to_string(first->second) + ", so this line can't be chosen");
            usable = false;
        } else if (kind == EffectKind::Positive && name == "None") {
            index.add(number,
                      "effect name \"None\" can't be chosen: the program reads \"None\" "
                      "in the positive box as a choice of a negative effect");
            usable = false;
        }
        if (!fileName) {
            index.add(number, "no \"*\" and effect file name after the effect name");
            return false;
        }
        if (fileName->empty()) {
            index.add(number, "no effect file name after \"*\"");
            return false;
        }
        if (const std::string why = leavesFolderBecause(*fileName); !why.empty()) {
            index.add(number, "effect file name " + tools::quotedText(*fileName) +
                                  " leaves the effect folder, as it " + why);
            return false;
        }
        // Windows drops them from the name's end, Linux keeps them.
        if (const char last = fileName->back(); last == '.' || last == ' ') {
            index.add(number, "effect file name " + tools::quotedText(*fileName) + " ends in " +
                                  (last == '.' ? "a dot" : "a space") +
                                  ", which Windows drops: it names another file there than on "
                                  "Linux");
            return false;
        }
        if (const auto target = linkOutside(kind, *fileName)) {
            index.add(number, "effect file name " + tools::quotedText(*fileName) +
                                  " leaves the data folder, as it is a link to " +
                                  printablePath(*target));
            return false;
        }
        return usable;
    }

    // Where the effect file resolves to when that is outside the data
    // folder's real path; nullopt when it is inside or does not resolve.
    std::optional<std::filesystem::path> linkOutside(EffectKind kind,
                                                     std::string_view fileName) const {
        if (realDataFolder_.empty()) {
            return std::nullopt;
        }
        // Only a link can lead out: no other path needs resolving (on
        // Windows, where a path has more than one spelling, it might differ).
        const std::filesystem::path file = effectFilePath(programFolder_, kind, fileName);
        std::error_code error;
        if (!std::filesystem::is_symlink(file, error) &&
            !std::filesystem::is_symlink(file.parent_path(), error)) {
            return std::nullopt;
        }
        std::filesystem::path real = std::filesystem::canonical(file, error);
        if (error || isInside(real, realDataFolder_)) {
            return std::nullopt;
        }
        return real;
    }

    // Chooses the effect as the program does and reads its file.
    void checkEffect(EffectKind kind, FileProblems& index, std::size_t number,
                     const std::string& name, std::vector<std::string>& effectFileProblems) {
        data_.ChosenEffect = name;
        data_.EffectFile.clear();
        std::size_t potionCount = 0;
        try {
            lookUpChosen(data_, kind);
            FileProblems refused(data_.EffectFile);
            if (pastListingLimits(refused)) {
                refused.moveTo(effectFileProblems);
                return;
            }
            potionCount = readListing(data_.EffectFile, data_.WorkList).count;
        } catch (const FileOpenError& error) {
            index.add(number, "effect file " + printablePath(error.path()) +
                                  " can't be opened: " + cannotOpenBecause(error.path()));
            return;
        } catch (const DataError& error) {
            index.add(number,
                      error.path().empty()
                          ? printableText(error.what())
                          : error.textBefore() + printablePath(error.path()) + error.textAfter());
            return;
        }
        // The listing's lines; checkBytes reads the file apart from the work list.
        const std::vector<std::string>& lines = data_.WorkList.items();
        FileProblems file(data_.EffectFile);
        checkBytes(file, kMaxEffectFileBytes, "an effect file", "first potion");
        if (lines.empty()) {
            file.addToFile("lists no potions");
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) {
                file.add(i + 1, "empty potion line");
            } else if (isBlank(potionIngredients(lines[i]))) {
                file.add(i + 1, "no ingredients before \"$\"");
            }
        }
        file.moveTo(effectFileProblems);
        ++report_.effectCount;
        report_.potionCount += static_cast<int>(potionCount);
    }

    // Reports the first listing limit that the chosen effect file is past,
    // which the program would refuse it for. The read stops at the byte limit
    // (a file's size is known before it is read), and the lines are cut a
    // piece at a time, so that millions of short lines need no view each at
    // once. Throws FileOpenError.
    static bool pastListingLimits(FileProblems& file) {
        const std::string refused = "; the program refuses an effect file ";
        std::string text;
        try {
            text = readWholeFile(file.path(), kMaxEffectFileBytes);
        } catch (const FileTooLargeError& error) {
            file.addToFile("has " + std::to_string(error.size()) + " bytes" + refused +
                           "of more than " + std::to_string(kMaxEffectFileBytes) + " bytes");
            return true;
        }
        std::size_t potions = 0;
        std::vector<std::string_view> lines;
        for (std::string_view rest = std::string_view(text).substr(0, text.find('\0'));
             !rest.empty();) {
            // A piece ends just after a line end (lines.h: CR, LF or CR LF),
            // where the next line starts whatever comes before it.
            std::size_t end = rest.find_first_of("\r\n", kLinePieceBytes);
            if (end == std::string_view::npos) {
                end = rest.size();
            } else {
                end += rest.substr(end, 2) == "\r\n" ? 2 : 1;
            }
            splitLines(rest.substr(0, end), lines);
            rest.remove_prefix(end);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].size() > kMaxPotionLineBytes) {
                    file.add(potions + i + 1, "the line has " + std::to_string(lines[i].size()) +
                                                  " bytes" + refused + "with a line of more than " +
                                                  std::to_string(kMaxPotionLineBytes) + " bytes");
                    return true;
                }
            }
            potions += lines.size();
        }
        if (potions > kMaxListedPotions) {
            file.addToFile("lists " + std::to_string(potions) + " potions" + refused +
                           "of more than " + std::to_string(kMaxListedPotions) + " potions");
            return true;
        }
        return false;
    }

    std::filesystem::path programFolder_;
    std::filesystem::path realDataFolder_;  // empty when it does not resolve
    PotionData data_;
    CheckReport report_;
};

// The program folder that holds dataFolder, in the form PotionData takes;
// nullopt when the folder isn't named "data", the only name the program reads.
// The path is normalised first: "data/." and "p/.." name the data folder too.
std::optional<std::string> programFolderOf(const std::string& dataFolder) {
    std::filesystem::path folder = pathFromAnsi(dataFolder).lexically_normal();
    if (!folder.has_filename()) {
        folder = folder.parent_path();  // "data/"
    }
    if (folder.filename() == "." || folder.filename() == "..") {
        // Only the absolute path tells which folder "." or "../.." is.
        std::error_code error;
        folder = std::filesystem::absolute(folder, error).lexically_normal();
        if (!folder.has_filename()) {
            folder = folder.parent_path();
        }
    }
    if (folder.filename() != kDataFolderName) {
        return std::nullopt;
    }
    // "data" alone is in the current folder: "./", as an empty program
    // folder means one that could not be found.
    std::string programFolder = ansiFromPath(folder.parent_path());
    if (programFolder.empty()) {
        programFolder = ".";
    }
    if (programFolder.back() != '/' && programFolder.back() != kPathSeparator) {
        programFolder += kPathSeparator;
    }
    return programFolder;
}

constexpr int kNotFinished = 3;

// The exit code once the report is written: a report that could not be
// written (a full disk, a closed pipe) is no report.
int finished(std::ostream& out, std::ostream& err, int code) {
    out.flush();
    if (!out) {
        err << "vialdex-check-data: the report could not be written\n";
        return kNotFinished;
    }
    return code;
}

}  // namespace

CheckReport checkDataFolder(const std::string& programFolder) {
    return Checker(programFolder).run();
}

int runChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kUsage =
        "usage: vialdex-check-data DATA_FOLDER\n"
        "       vialdex-check-data --help\n";
    if (args.size() == 1 && args[0] == "--help") {
        out << kUsage
            << "Checks a data folder (named \"data\") as the program reads it and reports\n"
               "each problem that would make the program fail or show nonsense.\n"
               "Exit status: 0 the folder is sound, 1 problems found, 2 usage error,\n"
               "3 the check could not finish or its report could not be written.\n";
        return finished(out, err, 0);
    }
    if (args.size() != 1 || args[0].empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& dataFolder = args[0];
    const std::string printed = printablePath(pathFromAnsi(dataFolder));
    std::error_code statusError;
    const auto type = std::filesystem::status(pathFromAnsi(dataFolder), statusError).type();
    if (type == std::filesystem::file_type::not_found) {
        err << "vialdex-check-data: " << printed << " does not exist\n";
        return 2;
    }
    if (type != std::filesystem::file_type::directory && !statusError) {
        err << "vialdex-check-data: " << printed << " is not a folder\n";
        return 2;
    }
    const std::optional<std::string> programFolder = programFolderOf(dataFolder);
    if (!programFolder) {
        err << "vialdex-check-data: " << printed
            << " is not named \"data\"; the program reads only a folder of that name\n";
        return 2;
    }
    CheckReport report;
    try {
        report = checkDataFolder(*programFolder);
    } catch (const std::exception& error) {
        // Every fault of the data is a finding; this is the checker's own.
        // Its text may hold a path.
        err << "vialdex-check-data: the check could not finish: " << printableBytes(error.what())
            << "\n";
        return kNotFinished;
    }
    for (const std::string& problem : report.problems) {
        out << problem << "\n";
    }
    if (report.problems.empty()) {
        out << printed << ": sound, " << report.effectCount << " effects and " << report.potionCount
            << " potions\n";
        return finished(out, err, 0);
    }
    const std::size_t count = report.problems.size();
    out << printed << ": " << count << (count == 1 ? " problem" : " problems") << "\n";
    return finished(out, err, 1);
}

}  // namespace vialdex::tools
