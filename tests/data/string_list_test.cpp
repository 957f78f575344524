// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/string_list.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "data/errors.h"
#include "support/temp_folder.h"

namespace vialdex {
namespace {

using Lines = std::vector<std::string>;

// Copies the items into a plain vector, so that one EXPECT_EQ can compare a whole list in order
// and print both sides on a mismatch.
Lines itemsOf(const StringList& list) {
    return Lines(list.items().begin(), list.items().end());
}

// GoogleTest makes a new fixture object for each test, so no test sees another's files; the folder
// member removes them when the object is destroyed.
class ReadFile : public ::testing::Test {
  protected:
    std::string path(const std::string& relative) const {
        return (folder.path() / relative).string();
    }
    // Reading path fails with "Cannot open file <path>" and keeps the list.
    void expectCannotOpen(const std::string& file) {
        // The list starts with an item of its own: on an empty list, a read that cleared it before
        // failing would look the same as one that left it alone.
        StringList list;
        list.append("kept");
        try {
            readFileIntoList(file, list);
            // FAIL returns from this function at once, so a read that wrongly succeeds is reported
            // here and the list is not compared as well.
            FAIL() << "read of " << file << " succeeded";
        } catch (const FileOpenError& error) {
            EXPECT_STREQ(error.what(), ("Cannot open file " + file).c_str());
        }
        EXPECT_EQ(itemsOf(list), Lines{"kept"});
    }

    testing::TempFolder folder;
};

TEST_F(ReadFile, ReplacesTheListWithTheFilesLines) {
    folder.write("f.dat", "one\r\ntwo\r\n");
    StringList list;
    // Three old items against two new lines: a read that wrote over items without shortening the
    // list would leave "oldest" behind, and one that appended would give five. The CR LF after
    // "two" ends that line and starts no third.
    list.append("old");
    list.append("older");
    list.append("oldest");
    readFileIntoList(path("f.dat"), list);
    EXPECT_EQ(itemsOf(list), (Lines{"one", "two"}));
}

TEST_F(ReadFile, MissingFileFails) {
    expectCannotOpen(path("missing.dat"));
}

TEST_F(ReadFile, RelativePathIsReportedAsPassed) {
    // The path is resolved from the current folder, but the message must repeat it as given, not
    // made absolute.
    expectCannotOpen("no/such/data/pindex.dat");
}

TEST_F(ReadFile, FolderFails) {
    folder.makeFolder("sub");
    expectCannotOpen(path("sub"));
    // The same check with a path that ends in a separator, as folder() gives it.
    expectCannotOpen(folder.folder());
}

TEST_F(ReadFile, DanglingAndLoopingLinksFail) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need extra rights on Windows (and Wine has none)";
#endif
    // Making a link does not need its target to exist, which is why loop1 can point to loop2 a
    // line before loop2 is there.
    std::filesystem::create_symlink(path("nowhere"), path("dangling"));
    std::filesystem::create_symlink(path("loop2"), path("loop1"));
    std::filesystem::create_symlink(path("loop1"), path("loop2"));
    expectCannotOpen(path("dangling"));
    expectCannotOpen(path("loop1"));
}

TEST_F(ReadFile, NamedPipeFailsWithoutHanging) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in the file system";
#else
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait for a
    // writer without end.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    expectCannotOpen(path("pipe"));
#endif
}

TEST_F(ReadFile, UnreadableFileFails) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits that make a file unreadable";
#else
    // Permission bits don't stop root, so the read would succeed and the test would fail for no
    // fault of the reader.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads any file";
    }
#endif
    folder.write("locked.dat", "x\n");
    // The file can still be removed afterwards, as deleting it depends on the permissions of its
    // folder, not on its own.
    std::filesystem::permissions(path("locked.dat"), std::filesystem::perms::none);
    expectCannotOpen(path("locked.dat"));
}

// Editors, sync clients and loggers keep a file open for writing while
// letting others read, write and delete it; such a file is read. One locked
// against every other use is not.
TEST_F(ReadFile, AFileOpenElsewhereIsReadUnlessLockedAgainstReaders) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows locks a file for the time it is open";
#else
    folder.write("open.dat", "a$b\r\n");
    struct Case {
        const char* name;
        DWORD access;
        DWORD sharing;
        bool read;
    };
    // Windows checks sharing both ways: the holder's sharing must allow the reader's access, and
    // the reader's sharing must allow the access the holder already has. The first two rows
    // therefore need a reader that shares writing, and the third one that shares deletion.
    const Case cases[] = {
        {"written, shared", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"written, shared with deletion too", GENERIC_READ | GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        {"about to be deleted", DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         true},
        {"locked", GENERIC_READ | GENERIC_WRITE, 0, false},
    };
    for (const Case& c : cases) {
        const HANDLE other = CreateFileW((folder.path() / "open.dat").c_str(), c.access, c.sharing,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE) << c.name;
        if (c.read) {
            StringList list;
            EXPECT_NO_THROW(readFileIntoList(path("open.dat"), list)) << c.name;
            EXPECT_EQ(itemsOf(list), Lines{"a$b"}) << c.name;
        } else {
            expectCannotOpen(path("open.dat"));
        }
        // Must come before the next round: a handle still open would make the "locked" row's own
        // CreateFileW fail, as that row shares nothing.
        CloseHandle(other);
    }
#endif
}

TEST_F(ReadFile, LinkToAFileIsRead) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need extra rights on Windows (and Wine has none)";
#endif
    folder.write("real.dat", "a$b\n");
    std::filesystem::create_symlink(path("real.dat"), path("link.dat"));
    StringList list;
    readFileIntoList(path("link.dat"), list);
    EXPECT_EQ(itemsOf(list), Lines{"a$b"});
}

TEST_F(ReadFile, TenMegabyteLine) {
    const std::string line(10 * 1024 * 1024, 'x');
    folder.write("long.dat", line + "\r\n");
    StringList list;
    readFileIntoList(path("long.dat"), list);
    // Asserted, not just expected, because at(0) throws on an empty list.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0), line);
}

TEST_F(ReadFile, MillionLines) {
    std::string text;
    // Each line holds its own position, so checking the first and last items also shows that none
    // was lost or added between them.
    for (int i = 0; i < 1000000; ++i) {
        text += std::to_string(i);
        text += "\r\n";
    }
    folder.write("many.dat", text);
    StringList list;
    readFileIntoList(path("many.dat"), list);
    ASSERT_EQ(list.count(), 1000000);
    EXPECT_EQ(list.at(0), "0");
    EXPECT_EQ(list.at(999999), "999999");
}

TEST(StringList, RangeErrorNamesThePosition) {
    StringList list;
    list.append("a");
    list.append("b");
    EXPECT_EQ(list.at(1), "b");
    // With two items the valid positions are 0 and 1, so these are one below, one past the end and
    // far past it.
    for (int position : {-1, 2, 53}) {
        try {
            list.at(position);
            ADD_FAILURE() << "position " << position << " was read";
        } catch (const ListIndexError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "List index out of bounds (" + std::to_string(position) + ")");
        }
    }
}

}  // namespace
}  // namespace vialdex
