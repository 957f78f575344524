// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_access.h"

#include <algorithm>
#include <string>
#include <utility>

#include "errors.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vialdex {

namespace {

// Reads to the end of a file of sizeHint bytes. The size is only a hint: the
// file may grow while it is read. readSome(buffer, room) returns the bytes
// read, 0 at the end, or -1 for a failure.
template <typename ReadSome>
std::string readToEnd(const std::filesystem::path& path, std::uintmax_t sizeHint,
                      std::size_t maxBytes, ReadSome readSome) {
    if (sizeHint > maxBytes) {
        throw FileTooLargeError(path, sizeHint, maxBytes);
    }
    std::string bytes(static_cast<std::size_t>(sizeHint) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const long long got = readSome(bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            throw FileOpenError(path);
        }
        if (got == 0) {
            bytes.resize(used);
            return bytes;
        }
        used += static_cast<std::size_t>(got);
        if (used > maxBytes) {
            throw FileTooLargeError(path, used, maxBytes);
        }
    }
}

// The folder of a path, ending in the separator that ends it there.
template <typename String>
String folderOf(const String& path, const typename String::value_type* separators) {
    const std::size_t end = path.find_last_of(separators);
    return end == String::npos ? String() : path.substr(0, end + 1);
}

}  // namespace

#ifdef _WIN32

namespace {

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// The form of a path that Windows opens whatever its length: the full path
// as Windows spells any path it opens in the usual form (absolute, "/" made
// "\\", "." and ".." taken out, trailing dots and spaces of the last part and
// a last dot of the others dropped, as GetFullPathNameW does), then after
// "\\?\" ("\\?\UNC\" for a share), which opens it as it stands. One rule
// for every length, so that a data folder reads the same wherever it is.
// Device names ("\\.\NUL") and paths in the long form already stay.
std::wstring openablePath(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    if (text.starts_with(LR"(\\?\)") || text.starts_with(LR"(\\.\)")) {
        return text;
    }
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got =
            GetFullPathNameW(text.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (got == 0) {
            return text;
        }
        if (got < full.size()) {
            full.resize(got);
            break;
        }
        full.resize(got);
    }
    if (full.starts_with(LR"(\\?\)") || full.starts_with(LR"(\\.\)")) {
        return full;
    }
    if (full.starts_with(LR"(\\)")) {
        return LR"(\\?\UNC\)" + full.substr(2);
    }
    return LR"(\\?\)" + full;
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Others may go on writing, renaming or deleting the file meanwhile, as
    // an editor or a sync client does: the reader copes with a file that
    // changes while it is read. A file locked against readers still fails.
    const FileHandle file(CreateFileW(openablePath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK ||
        GetFileSizeEx(file.get(), &size) == 0) {
        throw FileOpenError(path);
    }
    return readToEnd(path, static_cast<std::uintmax_t>(size.QuadPart), maxBytes,
                     [&file](char* buffer, std::size_t room) -> long long {
                         DWORD got = 0;
                         const auto want = static_cast<DWORD>(std::min<std::size_t>(room, 1 << 30));
                         return ReadFile(file.get(), buffer, want, &got, nullptr) != 0 ? got : -1;
                     });
}

std::filesystem::path executableFolder() {
    // Wide, so that a folder named in any script comes back whole.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) {
            return {};
        }
        if (got < path.size()) {
            path.resize(got);
            return folderOf(path, L"\\/");
        }
        path.resize(path.size() * 2);
    }
}

#else

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::string readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK keeps a named pipe from blocking the open; it is refused below.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileOpenError(path);
    }
    return readToEnd(path, static_cast<std::uintmax_t>(info.st_size), maxBytes,
                     [&file](char* buffer, std::size_t room) -> long long {
                         for (;;) {
                             const ssize_t got = ::read(file.get(), buffer, room);
                             if (got >= 0 || errno != EINTR) {
                                 return got;
                             }
                         }
                     });
}

std::filesystem::path executableFolder() {
    // The link's bytes, as the file system has them: no decoding can lose them.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", path.data(), path.size());
        if (got < 0) {
            return {};
        }
        if (static_cast<std::size_t>(got) < path.size()) {
            path.resize(static_cast<std::size_t>(got));
            return folderOf(path, "/");
        }
        path.resize(path.size() * 2);
    }
}

#endif

}  // namespace vialdex
