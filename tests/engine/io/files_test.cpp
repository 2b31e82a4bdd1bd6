/*
 * Runs the file functions against a real folder on disk and checks their results, their error logs
 * and the names left behind. The fixture gives each test its own temporary folder, so a stray
 * temporary shows up as an extra entry. Several tests change state that outlives a single call,
 * such as the write flush, the simulated failure or the file size limit, and put it back before
 * later writes. A LogCapture has to exist before the failing call whose message it is asked about.
 */
#include "engine/io/files.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/write_flush.h"
#include "tests/support/temp_folder.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    // Gives bare names and does not descend into subfolders. directory_iterator promises no order,
    // so tests compare the whole list only where a single entry is expected.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    test_support::TempFolder m_temp;
    // Initialised from m_temp, so it must stay declared after it.
    const fs::path m_folder = m_temp.path();
};

TEST_F(FilesTest, text_and_bytes_written_are_read_back_unchanged) {
    const fs::path text = m_folder / "state.plist";
    const fs::path bytes = m_folder / "blob.bin";
    // Zero bytes would cut a C string short, and 0x0a and 0x0d would change under newline
    // translation.
    const std::vector<std::uint8_t> blob = {0x00, 0xff, 0x0a, 0x0d, 0x00, 0x7f};

    EXPECT_FALSE(fileExists(text));
    ASSERT_TRUE(writeText(text, "first"));
    ASSERT_TRUE(writeText(text, "second, longer than the first"));
    ASSERT_TRUE(writeBytes(bytes, blob));

    EXPECT_TRUE(fileExists(text));
    EXPECT_EQ(readText(text), "second, longer than the first");
    EXPECT_EQ(readBytes(bytes), blob);
    // Three writes went to two names; a leftover temporary would make a third entry.
    EXPECT_EQ(folderEntries().size(), 2u);
}

TEST_F(FilesTest, the_write_flush_runs_after_each_replaced_file_and_never_for_a_failed_write) {
    std::vector<fs::path> flushed;
    setWriteFlush([&](const fs::path& written) {
        // By the time it runs, the new contents are in place under the file's own name.
        EXPECT_TRUE(readText(written).has_value());
        flushed.push_back(written);
    });
    const fs::path save = m_folder / "GameStateData.plist";
    ASSERT_TRUE(writeText(save, "state"));
    ASSERT_TRUE(writeBytes(m_folder / "blob.bin", std::vector<std::uint8_t>{1, 2}));
    LogCapture log;
    EXPECT_FALSE(writeText(m_folder / "no-such-folder" / "file", "lost"));
    // The callback holds the local list by reference, so it is removed before the test ends. The
    // write that follows must leave the list at two paths.
    setWriteFlush({});
    ASSERT_TRUE(writeText(save, "after"));

    EXPECT_EQ(flushed, (std::vector<fs::path>{save, m_folder / "blob.bin"}));
}

TEST_F(FilesTest, reading_a_missing_file_logs_and_gives_nothing) {
    LogCapture log;
    const fs::path missing = m_folder / "missing.plist";

    EXPECT_FALSE(readText(missing).has_value());
    EXPECT_FALSE(readBytes(missing).has_value());
    EXPECT_TRUE(
        log.has(LogLevel::Error, "Could not read " + missing.string() + ": No such file or directory"));
}

TEST_F(FilesTest, failed_write_leaves_the_old_file_and_no_temporary) {
    const fs::path path = m_folder / "GameStateData.plist";
    ASSERT_TRUE(writeText(path, "old state"));

    // A file size limit makes the write fail half way, as a full disk would; the signal it raises
    // is ignored so that write() reports the error instead of ending the process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // can raise the soft one again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    LogCapture log;
    // 65536 bytes against a limit of 4096, so the write can start but not complete.
    bool written = atomicWrite(path, std::string(64 * 1024, 'n'));

    // Both settings apply to the whole process, so they go back before the checks and before later
    // tests write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readText(path), "old state");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"GameStateData.plist"});
    EXPECT_TRUE(log.has(LogLevel::Error, "Could not write " + path.string() + ": File too large"));
}

TEST_F(FilesTest, a_simulated_failing_disk_fails_writes_at_its_step_and_touches_nothing) {
    const fs::path path = m_folder / "GameStateData.plist";
    ASSERT_TRUE(writeText(path, "old state"));
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {EROFS, "Read-only file system"},
        {EACCES, "Permission denied"},
        {ENOSPC, "No space left on device"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        simulateWriteFailure(c.error);
        const bool written = atomicWrite(path, std::string(8 * 1024, 'n'));
        // Zero ends the simulation. It comes before the checks so that a failed one cannot leave
        // the next write failing too.
        simulateWriteFailure(0);

        EXPECT_FALSE(written) << c.reason;
        EXPECT_EQ(readText(path), "old state") << c.reason;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"GameStateData.plist"}) << c.reason;
        EXPECT_TRUE(log.has(LogLevel::Error, "Could not write " + path.string() + ": " + c.reason));
    }
    EXPECT_TRUE(atomicWrite(path, "new state"));
    EXPECT_EQ(readText(path), "new state");
}

TEST_F(FilesTest, failed_rename_removes_the_temporary) {
    const fs::path path = m_folder / "taken";
    // A file cannot be renamed over a directory, so this write breaks at the rename, when the new
    // contents are already in a temporary.
    fs::create_directory(path);
    ASSERT_TRUE(writeText(path / "inside", "kept"));

    LogCapture log;
    EXPECT_FALSE(atomicWrite(path, "new"));

    EXPECT_EQ(folderEntries(), std::vector<std::string>{"taken"});
    EXPECT_EQ(readText(path / "inside"), "kept");
    EXPECT_TRUE(log.contains("Could not write " + path.string() + ": "));
}

TEST_F(FilesTest, writing_into_a_missing_folder_fails_with_the_reason) {
    const fs::path path = m_folder / "no-such-folder" / "file";
    LogCapture log;

    EXPECT_FALSE(writeText(path, "x"));
    EXPECT_TRUE(log.has(LogLevel::Error, "Could not write " + path.string() + ": No such file or directory"));
}

TEST_F(FilesTest, replacing_a_file_keeps_its_permissions) {
    const fs::path path = m_folder / "preferences.plist";
    ASSERT_TRUE(writeText(path, "old"));
    // Owner read and write only (0600). The replacement is a new file renamed into place, so these
    // bits survive only if the write carries them over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(writeText(path, "new"));

    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readText(path), "new");
}

TEST_F(FilesTest, append_adds_to_the_end_and_creates_the_file) {
    const fs::path path = m_folder / "events.jsonl";

    ASSERT_TRUE(appendText(path, "{\"a\":1}\n"));
    ASSERT_TRUE(appendText(path, "{\"b\":2}\n"));

    EXPECT_EQ(readText(path), "{\"a\":1}\n{\"b\":2}\n");
}

TEST_F(FilesTest, removes_only_the_temporaries_of_writes_that_cannot_finish) {
    // A process that has ended: its temporaries can never be renamed into place.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the parent.
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is reaped, the ended child would still hold its process id as a zombie.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string own = std::to_string(::getpid());
    // The parent of the test process stands for another writer that is still running.
    const std::string running = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A removable name is a dot, the file name, a process id, a decimal number and .tmp. The false
    // rows either name a running process or miss one part: the leading dot, the id, the number,
    // the file name or the ending.
    const Case cases[] = {
        {".GameStateData.plist." + dead + ".3.tmp", true},
        {".preferences.plist." + dead + ".0.tmp", true},
        {".GameStateData.plist." + own + ".12.tmp", true},
        {".GameStateData.plist." + running + ".1.tmp", false},
        {"GameStateData.plist." + dead + ".3.tmp", false},
        {".GameStateData.plist.tmp", false},
        {".GameStateData.plist." + dead + ".tmp", false},
        {".GameStateData.plist." + dead + ".3x.tmp", false},
        {"." + dead + ".3.tmp", false},
        {".GameStateData.plist." + dead + ".3.tmp.bak", false},
        {"GameStateData.plist", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeText(m_folder / c.name, "partial"));
    }
    // The name matches, but it belongs to a folder, which must stay.
    fs::create_directory(m_folder / (".folder." + dead + ".1.tmp"));

    // Two files of the ended child and one of this process, which has no write under way.
    EXPECT_EQ(removeAbandonedTemporaries(m_folder), 3);
    const std::vector<std::string> left = folderEntries();
    for (const Case& c : cases) {
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.removed) << c.name;
    }
    // 11 files less 3 removed plus the folder leaves 9 entries.
    EXPECT_EQ(left.size(), std::size(cases) - 3 + 1);
}

TEST_F(FilesTest, a_scratch_folder_holds_what_lies_under_it_by_whole_names_until_unmarked) {
    const fs::path run = m_folder / "run";
    fs::create_directory(run);
    markScratchFolder(run);
    EXPECT_TRUE(inScratchFolder(run));
    EXPECT_TRUE(inScratchFolder(run / "GameStateData.plist"));
    // The folder named other does not exist, so the .. has to be resolved from the path alone.
    EXPECT_TRUE(inScratchFolder(m_folder / "other" / ".." / "run" / "deeper" / "file"));
    // Shares the leading letters of run but is a different name, so a plain prefix comparison
    // would be wrong here.
    EXPECT_FALSE(inScratchFolder(m_folder / "runner" / "file"));
    EXPECT_FALSE(inScratchFolder(m_folder / "file"));
    // Written there as anywhere: whole, replacing the old file, leaving no temporary.
    ASSERT_TRUE(writeText(run / "GameStateData.plist", "old"));
    ASSERT_TRUE(writeText(run / "GameStateData.plist", "new"));
    EXPECT_EQ(readText(run / "GameStateData.plist"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(run), fs::directory_iterator()), 1);
    unmarkScratchFolder(run);
    EXPECT_FALSE(inScratchFolder(run / "GameStateData.plist"));
}

}  // namespace
}  // namespace engine::io
