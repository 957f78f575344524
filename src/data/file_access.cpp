// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_access.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "errors.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vialdex {

#ifdef _WIN32

FileText readWholeFile(const std::string& path, std::size_t maxBytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw FileOpenError(path);
    }
    bool ok = GetFileType(file) == FILE_TYPE_DISK;
    LARGE_INTEGER size{};
    if (ok && GetFileSizeEx(file, &size) != 0 &&
        static_cast<std::uintmax_t>(size.QuadPart) > maxBytes) {
        CloseHandle(file);
        throw FileTooLargeError(path, static_cast<std::uintmax_t>(size.QuadPart));
    }
    std::string text;
    char buffer[1 << 16];
    while (ok) {
        DWORD got = 0;
        ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0;
        if (!ok || got == 0) {
            break;
        }
        text.append(buffer, got);
        if (text.size() > maxBytes) {
            CloseHandle(file);
            throw FileTooLargeError(path, text.size());
        }
    }
    CloseHandle(file);
    if (!ok) {
        throw FileOpenError(path);
    }
    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.data(), text.size());
    return FileText(std::move(bytes), text.size());
}

std::string executableFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD got = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0) {
            return {};
        }
        if (got < path.size()) {
            path.resize(got);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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

FileText readWholeFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK keeps a named pipe from blocking the open; it is refused below.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileOpenError(path);
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        throw FileTooLargeError(path, size);
    }
    // The size is only a hint: the file may change while it is read. The
    // buffer is left uninitialised, as read(2) fills it.
    std::size_t capacity = static_cast<std::size_t>(size) + 1;
    std::unique_ptr<char[]> bytes(new char[capacity]);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), bytes.get(), used);
            bytes = std::move(larger);
            capacity *= 2;
        }
        const ssize_t got = ::read(file.get(), bytes.get() + used, capacity - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileOpenError(path);
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
        if (used > maxBytes) {
            throw FileTooLargeError(path, used);
        }
    }
    return FileText(std::move(bytes), used);
}

std::string executableFolder() {
    // The link's bytes, as the file system has them: no decoding can lose them.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", path.data(), path.size());
        if (got < 0) {
            return {};
        }
        if (static_cast<std::size_t>(got) < path.size()) {
            path.resize(static_cast<std::size_t>(got));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

#endif

}  // namespace vialdex
