/*
 * Reads whole files, replaces files through a temporary file and a rename, appends in place and
 * clears leftover temporaries. Both replacing functions, for text and for bytes, end in
 * atomicWrite, whose steps must keep their order: write, copy permissions, sync, close, rename,
 * sync the folder. Two pieces of state are shared by all callers: the simulated error, an atomic,
 * and the list of scratch folders, guarded by a mutex. System errors travel in errno, so each is
 * picked up before another call can overwrite it.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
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

// Zero means no simulation; otherwise an errno value that openTemporary or atomicWrite reports,
// failsOnCreate deciding which of the two.
std::atomic<int> s_simulatedError{0};

bool failsOnCreate(int error) {
    return error == EROFS || error == EACCES || error == EPERM || error == ENOENT;
}

// A write may take fewer bytes than offered: if 4 of 10 go out, the loop offers the remaining 6.
// On false, errno still holds the cause for the caller, and part of the data may have been
// written.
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

// An empty file gives an empty buffer, not nullopt; an error midway discards what was read so far.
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
            // Saved first because close may change errno.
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

// The temporary file's name: ".", the target's file name, ".", the writer's process id, ".", a count
// and ".tmp". removeAbandonedTemporaries reads names back by this form.
std::string temporaryName(const std::filesystem::path& path, unsigned count) {
    // For save.plist, process 812 and count 3 this gives ".save.plist.812.3.tmp".
    return fmt::format(".{}.{}.{}.tmp", path.filename().string(), ::getpid(), count);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary file's name, or nothing when the name is not of that form.
std::optional<pid_t> temporaryOwner(std::string_view name) {
    constexpr std::string_view kSuffix = ".tmp";
    // The length test comes first: it keeps front() valid and the suffix subtraction from wrapping
    // below zero.
    if (name.size() <= kSuffix.size() + 1 || name.front() != '.' ||
        name.substr(name.size() - kSuffix.size()) != kSuffix) {
        return std::nullopt;
    }
    // Taken apart from the right, since the target's own name may hold dots: "save.plist.812.3"
    // yields count 3, then process 812, and the rest is the name.
    std::string_view rest = name.substr(1, name.size() - 1 - kSuffix.size());
    const std::size_t countDot = rest.rfind('.');
    if (countDot == std::string_view::npos || !allDigits(rest.substr(countDot + 1))) {
        return std::nullopt;
    }
    rest = rest.substr(0, countDot);
    const std::size_t pidDot = rest.rfind('.');
    // A dot at position 0 means the target's name is empty, as in "..812.3.tmp", which is refused.
    if (pidDot == std::string_view::npos || pidDot == 0 || !allDigits(rest.substr(pidDot + 1))) {
        return std::nullopt;
    }
    const std::string_view digits = rest.substr(pidDot + 1);
    pid_t pid = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Digits too large for pid_t fail here, and so does 0, which kill would take as the caller's
    // whole process group.
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

// This process writes from one thread only, so none of its own writes is under way while it looks.
bool isOtherRunningProcess(pid_t pid) {
    // A leftover may carry this process's own id when the system has reused the number, so it
    // counts as abandoned.
    if (pid == ::getpid()) {
        return false;
    }
    // EPERM: the process exists but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The temporary file sits beside the target so that the final rename stays within one file system.
// O_EXCL makes a name clash with a leftover from another process fail instead of sharing the file.
int openTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::atomic<unsigned> s_counter{0};
    // A bare file name has an empty parent path, so the current folder stands in.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (const int simulated = s_simulatedError.load(); simulated != 0 && failsOnCreate(simulated)) {
        // The caller reads errno after -1, just as for a real failure.
        errno = simulated;
        return -1;
    }
    // Only a name clash is worth another try, with the next count; other errors return at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / temporaryName(path, s_counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

std::mutex s_scratchMutex;
std::vector<std::filesystem::path> s_scratch;

// Works on the text of the path and does not resolve symbolic links, so a folder reached through a
// link counts as a different one. Relative paths depend on the current folder at the time of the
// call.
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal();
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

// The error_code overload does not throw; a path that cannot be examined counts as absent.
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
    // Takes the error by value, so closing and unlinking cannot change what is logged. It sees fd
    // by reference and skips the close once fd is -1.
    auto fail = [&](int error) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        logWriteError(path, error);
        return false;
    };
    if (const int simulated = s_simulatedError.load(); simulated != 0 && !failsOnCreate(simulated)) {
        writeAll(fd, contents.substr(0, contents.size() / 2));
        return fail(simulated);
    }
    if (!writeAll(fd, contents)) {
        return fail(errno);
    }
    struct stat old {};
    // Without an old file, stat fails and the mode from creation stays. The mask drops the file
    // type bits: 0100640 becomes 0640.
    if (::stat(path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return fail(errno);
    }
    const bool scratch = inScratchFolder(path);
    // Must come before the rename, or a crash could leave the new name on contents that never
    // reached the disk.
    if (!scratch && ::fsync(fd) != 0) {
        return fail(errno);
    }
    int closed = ::close(fd);
    // Set even when close failed, so that fail does not close a number another thread may have
    // been given since.
    fd = -1;
    if (closed != 0) {
        return fail(errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(errno);
    }
    if (!scratch) {
        syncFolder(path);
    }
    flushWrite(path);
    return true;
}

void markScratchFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(s_scratchMutex);
    s_scratch.push_back(normalFolder(folder));
}

// Marks are counted by repetition: a folder marked twice needs two calls, as each removes one
// entry. A folder that is not marked is ignored.
void unmarkScratchFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(s_scratchMutex);
    const std::filesystem::path normal = normalFolder(folder);
    if (auto it = std::find(s_scratch.begin(), s_scratch.end(), normal); it != s_scratch.end()) {
        s_scratch.erase(it);
    }
}

bool inScratchFolder(const std::filesystem::path& path) {
    const std::filesystem::path normal = normalFolder(path);
    std::lock_guard lock(s_scratchMutex);
    return std::any_of(s_scratch.begin(), s_scratch.end(), [&](const std::filesystem::path& folder) {
        // Whole names only: /tmp/run is not within /tmp/ru.
        const auto end = std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end()).first;
        // A folder marked with a trailing slash ends in an empty element. For /tmp/run/ and
        // /tmp/run/a the comparison stops at that element, which still counts as inside.
        return end == folder.end() || (std::next(end) == folder.end() && end->empty());
    });
}

void simulateWriteFailure(int error) {
    s_simulatedError.store(error);
}

int removeAbandonedTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<pid_t> owner = temporaryOwner(it->path().filename().string());
        // Kept apart from the iterator's error, so trouble with one file does not end the loop.
        std::error_code fileError;
        if (!owner || isOtherRunningProcess(*owner) || !it->is_regular_file(fileError)) {
            continue;
        }
        // False without an error means the file was already gone, so it is neither counted nor
        // logged.
        if (std::filesystem::remove(it->path(), fileError)) {
            ++removed;
        } else if (fileError) {
            Log::warning(fmt::format("Could not remove {}: {}", it->path().string(), fileError.message()));
        }
    }
    return removed;
}

// Writes to the file itself, so a failure can leave part of the text at its end.
bool appendText(const std::filesystem::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        logWriteError(path, errno);
        return false;
    }
    bool written = writeAll(fd, text);
    int error = errno;
    // A close error counts only when the writing succeeded; otherwise the earlier error is the one
    // logged.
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
