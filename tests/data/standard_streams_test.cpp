// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/standard_streams.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace vialdex {
namespace {

#ifndef _WIN32

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// In a child process: the given descriptors closed and a pipe on the others,
// then the call. The child's exit code has bit fd set for each descriptor
// that is not as it should be (/dev/null where it was closed, its own file
// where it was open) and bit 3 when the call failed.
int childWithClosed(const std::vector<int>& closed) {
    const pid_t child = ::fork();
    if (child == 0) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            ::_exit(64);
        }
        struct stat before[3]{};
        for (int fd = 0; fd <= 2; ++fd) {
            ::dup2(pipeEnds[fd == 0 ? 0 : 1], fd);
            ::fstat(fd, &before[fd]);
        }
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        for (const int fd : closed) {
            ::close(fd);
        }
        int status = openClosedStandardStreams() ? 0 : 8;
        struct stat null {};
        ::stat("/dev/null", &null);
        for (int fd = 0; fd <= 2; ++fd) {
            bool wasClosed = false;
            for (const int c : closed) {
                wasClosed = wasClosed || c == fd;
            }
            struct stat now {};
            const bool open = ::fstat(fd, &now) == 0;
            const int mode = ::fcntl(fd, F_GETFL) & O_ACCMODE;
            const bool right =
                open && (wasClosed ? sameFile(now, null) && mode == (fd == 0 ? O_RDONLY : O_WRONLY)
                                   : sameFile(now, before[fd]));
            if (!right) {
                status |= 1 << fd;
            }
        }
        ::_exit(status);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(StandardStreams, EachClosedOneIsOpenedOnDevNullAndTheOthersAreKept) {
    const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        std::string name = "closed:";
        for (const int fd : closed) {
            name += " " + std::to_string(fd);
        }
        // Bits 0-2: that descriptor is wrong; bit 3: the call failed.
        EXPECT_EQ(childWithClosed(closed), 0) << name;
    }
}

#endif

}  // namespace
}  // namespace vialdex
