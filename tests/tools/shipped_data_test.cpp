// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The data folder that ships with the program: the generator's output, sound,
// and readable through the program's own potion data code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/paths.h"
#include "data/potion_data.h"
#include "data_check.h"
#include "generator.h"
#include "support/temp_folder.h"

namespace vialdex::tools {
namespace {

// Holds the repository's data folder to four demands: it equals a fresh run of the generator, it
// passes the checker, its effects can be looked up through PotionData, and its raw bytes are
// well-formed text. The paths start from the compile-time source folder, so what is read is the
// source tree itself. The generator writes into a temporary folder, and filesBelow turns a folder
// into a map from path to bytes for the tests that look at whole files.
const std::filesystem::path kSource = VIALDEX_SOURCE_DIR;

// Every file below folder, by its path inside it.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Binary mode keeps each CR LF pair as stored; text mode on Windows would turn it into
            // a bare LF and hide a difference in line ends.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The key is relative and uses forward slashes on every platform, so maps made from
            // two different folders can be compared, and a '/' in a key means that the file lies
            // in a subfolder.
            files[entry.path().lexically_relative(folder).generic_string()] = bytes.str();
        }
    }
    return files;
}

TEST(ShippedData, IsTheGeneratorsOutputByteForByte) {
    testing::TempFolder folder;
    const std::filesystem::path generated = folder.path() / "data";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runGenerator({(kSource / "tools" / "catalogue.txt").string(), generated.string()},
                           out, err),
              0)
        << err.str();
    const std::map<std::string, std::string> expected = filesBelow(generated);
    const std::map<std::string, std::string> shipped = filesBelow(kSource / "data");
    // Pins the count, so a generator that wrote too little cannot pass by matching an equally
    // short data folder.
    ASSERT_EQ(expected.size(), 70u);
    for (const auto& [path, bytes] : expected) {
        const auto found = shipped.find(path);
        ASSERT_NE(found, shipped.end()) << "data/" << path << " is not shipped";
        // Compared inside EXPECT_TRUE, so a failure names the file instead of printing the bytes
        // of both.
        EXPECT_TRUE(found->second == bytes) << "data/" << path << " differs from the generator's";
    }
    // The loop above sees only files the generator made; this one finds extra files in the shipped
    // folder.
    for (const auto& [path, bytes] : shipped) {
        EXPECT_TRUE(expected.count(path)) << "data/" << path << " is not the generator's";
    }
}

TEST(ShippedData, PassesTheChecker) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runChecker({(kSource / "data").string()}, out, err), 0) << out.str();
    // The verdict has to start right after the last path separator in the output: in "/src/data:
    // sound, 68 effects and ..." that separator is at 4 and the text at 5. A missing verdict gives
    // npos, which does not match either.
    EXPECT_EQ(out.str().find("data: sound, 68 effects and "),
              out.str().find_last_of(std::string("/") + kPathSeparator) + 1)
        << out.str();
}

TEST(ShippedData, EveryEffectChosenInTheProgramListsThreeToFortyPotions) {
    PotionData data(kSource.string() + "/");
    bool eightBitName = false;
    for (const EffectKindInfo& info : kEffectKinds) {
        data.LoadEffectNames(info.kind);
        ASSERT_EQ(effectNames(data, info.kind).count(), info.nameCount);
        for (const std::string_view name : effectNames(data, info.kind).items()) {
            data.ChosenEffect = name;
            // Emptied first, so a lookup that sets nothing cannot leave the previous effect's file
            // to be read again.
            data.EffectFile.clear();
            lookUpChosen(data, info.kind);
            const PotionListing listing = readListing(data.EffectFile, data.WorkList);
            EXPECT_GE(listing.count, 3u) << name;
            EXPECT_LE(listing.count, 40u) << name;
            // Lines are parted by '\n' with none after the last, so three potions give two breaks,
            // plus one.
            const auto sideEffectLines =
                static_cast<std::size_t>(
                    std::count(listing.sideEffects.begin(), listing.sideEffects.end(), '\n')) +
                1;
            EXPECT_EQ(sideEffectLines, listing.count) << name;
            for (const char c : name) {
                // The cast matters where char is signed: there a byte such as 0xE4 is negative and
                // would never reach 0x80.
                eightBitName |= static_cast<unsigned char>(c) >= 0x80;
            }
        }
    }
    EXPECT_TRUE(eightBitName);
}

TEST(ShippedData, IsWindows1252TextWithCrLfLineEnds) {
    bool eightBitIngredient = false;
    for (const auto& [path, bytes] : filesBelow(kSource / "data")) {
        // Stops here on a shorter file, since size() - 2 would wrap round and substr would throw.
        ASSERT_GE(bytes.size(), 2u) << path;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << path;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\r') {
                // A CR as the last byte is no overrun: a std::string yields '\0' at index size(),
                // which fails the comparison.
                EXPECT_EQ(bytes[i + 1], '\n') << path << " byte " << i;
            } else if (byte == '\n') {
                EXPECT_EQ(bytes[i - 1], '\r') << path << " byte " << i;
            } else {
                // Printable, and a character in Windows-1252.
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x8D &&
                            byte != 0x8F && byte != 0x90 && byte != 0x9D)
                    << path << " byte " << i;
            }
            eightBitIngredient |= byte >= 0x80 && path.find('/') != std::string::npos;
        }
    }
    EXPECT_TRUE(eightBitIngredient);
}

}  // namespace
}  // namespace vialdex::tools
