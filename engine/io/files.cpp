#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/write_flush.h"

namespace engine::io {

namespace {

std::string reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

void logReadError(const std::filesystem::path& path, int error) {
    Log::error(fmt::format("Could not read {}: {}", path.string(), reason(error)));
}

void logWriteError(const std::filesystem::path& path, int error) {
    Log::error(fmt::format("Could not write {}: {}", path.string(), reason(error)));
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

template <typename Buffer>
std::optional<Buffer> readWhole(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logReadError(path, errno);
        return std::nullopt;
    }
    Buffer buffer;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(fd);
            logReadError(path, error);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        buffer.insert(buffer.end(), chunk, chunk + got);
    }
    ::close(fd);
    return buffer;
}

// The temporary file sits beside the target so that the final rename stays within one file system.
// O_EXCL makes a name clash with a leftover from another process fail instead of sharing the file.
int openTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::atomic<unsigned> s_counter{0};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / fmt::format(".{}.{}.{}.tmp", path.filename().string(), ::getpid(), s_counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Makes the rename itself durable; the new contents are already on disk, so a failure here is not
// reported: the worst a crash can do now is bring back the old file.
void syncFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> readText(const std::filesystem::path& path) {
    return readWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path) {
    return readWhole<std::vector<std::uint8_t>>(path);
}

bool writeText(const std::filesystem::path& path, std::string_view text) {
    return atomicWrite(path, text);
}

bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return atomicWrite(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool atomicWrite(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path temporary;
    int fd = openTemporary(path, temporary);
    if (fd < 0) {
        logWriteError(path, errno);
        return false;
    }
    auto fail = [&](int error) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        logWriteError(path, error);
        return false;
    };
    if (!writeAll(fd, contents)) {
        return fail(errno);
    }
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return fail(errno);
    }
    if (::fsync(fd) != 0) {
        return fail(errno);
    }
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return fail(errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(errno);
    }
    syncFolder(path);
    flushWrite(path);
    return true;
}

bool appendText(const std::filesystem::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        logWriteError(path, errno);
        return false;
    }
    bool written = writeAll(fd, text);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        logWriteError(path, error);
    }
    return written;
}

}  // namespace engine::io
