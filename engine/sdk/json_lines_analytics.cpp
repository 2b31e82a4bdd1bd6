/*
 * Turns each analytics event into one line of JSON and appends it to the back end's file. The line
 * is built as a JSON value, stamped with the current UTC time, so quoting and escaping are left to
 * the library.
 */
#include "engine/sdk/json_lines_analytics.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/io/files.h"

namespace engine::sdk {

std::string_view analyticsResultName(AnalyticsResult result) {
    return result == AnalyticsResult::Ok ? "Ok" : "WriteFailed";
}

namespace {

// Zero padding keeps the width fixed, so 7 milliseconds become ".007" and the texts sort in time
// order.
std::string isoUtc(SystemTime at) {
    CivilTime t = WallClock::toUtc(at);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.year, t.month, t.day, t.hour, t.minute,
                       t.second, t.millisecond);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string name, std::filesystem::path file)
    : m_name(std::move(name)), m_file(std::move(file)) {}

std::string JsonLinesAnalytics::fileNameFor(std::string_view backendName) {
    return fmt::format("analytics-{}.jsonl", backendName);
}

AnalyticsResult JsonLinesAnalytics::logEvent(std::string_view event, const nlohmann::json& parameters) {
    // Parameters that are not an object, such as the default null, are written as {}, so a reader
    // finds the same three members on each line.
    nlohmann::json line = {{"time", isoUtc(WallClock::utcNow())},
                           {"event", event},
                           {"parameters", parameters.is_object() ? parameters : nlohmann::json::object()}};
    // Texts from outside (player names, mission keys) may hold any bytes; replace what is not UTF-8
    // rather than lose the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The compact dump holds no raw line break, since JSON escapes those inside texts, so this one
    // ends the record.
    text += '\n';
    return io::appendText(m_file, text) ? AnalyticsResult::Ok : AnalyticsResult::WriteFailed;
}

}  // namespace engine::sdk
