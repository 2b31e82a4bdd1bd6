#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// Name of a level as written in log lines and accepted by --log-level ("debug", "info", ...).
std::string_view logLevelName(LogLevel level);
/// Parses a level name; returns false for an unknown name.
bool parseLogLevel(std::string_view name, LogLevel& out);

/// The engine's log. Lines go to every sink; the default sink writes to stderr.
/// Messages below the threshold are dropped before they reach any sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    static void setThreshold(LogLevel level);
    static LogLevel threshold();

    /// Adds a sink and returns its id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    /// Turns the stderr sink on or off (tests and the script runner turn it off).
    static void setConsoleEnabled(bool enabled);
};

/// One captured log line.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects every log line written while it lives; tests assert on exact texts with it.
class LogCapture {
public:
    LogCapture();
    /// Also lowers the log's threshold to `lowest` while it lives, to see lines below the usual level.
    explicit LogCapture(LogLevel lowest);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_lines; }
    /// True when some line of the given level has exactly this text.
    bool has(LogLevel level, std::string_view text) const;
    /// True when some line contains the fragment, at any level.
    bool contains(std::string_view fragment) const;
    void clear() { m_lines.clear(); }

private:
    int m_sinkId;
    std::optional<LogLevel> m_restore;
    std::vector<LogLine> m_lines;
};

}  // namespace engine
