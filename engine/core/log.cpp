/*
 * Filters each message by one process-wide threshold, then prints it to stderr if the console is
 * on and passes it to the registered sinks. LogCapture is itself such a sink: it registers on
 * construction, stores the lines it is handed and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    LogLevel threshold = LogLevel::Info;
    bool console = true;
    int nextId = 1;
    std::vector<SinkEntry> sinks;
};

// Built on first use, so logging also works from the initializers of other globals.
LogState& state() {
    static LogState s_state;
    return s_state;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "info";
}

// Matching is case-sensitive, and `out` keeps its value when no name fits.
bool parseLogLevel(std::string_view name, LogLevel& out) {
    for (LogLevel level :
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (logLevelName(level) == name) {
            out = level;
            return true;
        }
    }
    return false;
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Off is the highest level, so as a threshold it drops everything. A message sent at Off would
    // pass every threshold (4 < 4 is false), hence the second test.
    if (level < s.threshold || level == LogLevel::Off) {
        return;
    }
    if (s.console) {
        // A string_view need not end in a nul, so the precision arguments bound what is printed.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(logLevelName(level).size()),
                     logLevelName(level).data(), static_cast<int>(message.size()), message.data());
    }
    // A sink may add or remove sinks while it runs; iterate over a copy.
    std::vector<SinkEntry> sinks = s.sinks;
    for (const SinkEntry& entry : sinks) {
        entry.sink(level, message);
    }
}

void Log::setThreshold(LogLevel level) {
    state().threshold = level;
}

LogLevel Log::threshold() {
    return state().threshold;
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids only count up, so removing a sink does not free its id for a later one.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

void Log::setConsoleEnabled(bool enabled) {
    state().console = enabled;
}

// The sink keeps this object's address, so it must be removed before the object goes. The text is
// copied because the view may not outlast the call.
LogCapture::LogCapture()
    : m_sinkId(Log::addSink([this](LogLevel level, std::string_view text) {
          m_lines.push_back({level, std::string(text)});
      })) {}

LogCapture::LogCapture(LogLevel lowest) : LogCapture() {
    m_restore = Log::threshold();
    // Taking the minimum means the threshold is never raised: with Info set, asking for Warning
    // leaves Info, and asking for Debug lowers it.
    Log::setThreshold(std::min(lowest, *m_restore));
}

LogCapture::~LogCapture() {
    Log::removeSink(m_sinkId);
    // Set only by the constructor that takes a level. Captures that overlap must end in reverse
    // order to bring back the first threshold.
    if (m_restore) {
        Log::setThreshold(*m_restore);
    }
}

bool LogCapture::has(LogLevel level, std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
