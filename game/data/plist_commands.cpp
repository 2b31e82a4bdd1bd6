/*
 * Runs the two property-list commands: one parses a file and prints it as JSON, the other parses
 * it and saves it again. Both first put a log sink in place, so the codec's warnings and errors
 * are gathered during the work and written to the error stream before the exit code is returned.
 * For the dump, the parsed table is wrapped as a value and turned into a JSON tree by recursion,
 * with real numbers passing through a text form on the way.
 */
#include "game/data/plist_commands.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/float_chars.h"
#include "engine/core/log.h"
#include "engine/io/plist_codec.h"

namespace game {

namespace {

using engine::io::PlistKind;
using engine::io::PlistValue;

// Collects the codec's warnings and errors while a command runs.
class CodecMessages {
public:
    // The sink captures `this`, so the object must keep its address until the destructor removes
    // the sink; copying is deleted for that reason.
    CodecMessages()
        : m_sink(engine::Log::addSink([this](engine::LogLevel level, std::string_view text) {
              // Relies on the levels being ordered by severity, so that errors pass as well as
              // warnings.
              if (level >= engine::LogLevel::Warning) {
                  m_lines.emplace_back(text);
              }
          })) {}
    ~CodecMessages() { engine::Log::removeSink(m_sink); }
    CodecMessages(const CodecMessages&) = delete;
    CodecMessages& operator=(const CodecMessages&) = delete;

    void writeTo(std::ostream& err) const {
        for (const std::string& line : m_lines) {
            err << line << '\n';
        }
    }

private:
    int m_sink;
    std::vector<std::string> m_lines;
};

template <class Number>
nlohmann::json realJson(Number number) {
    // JSON has no number for infinity or NaN, so these leave as a string, while finite values stay
    // numbers.
    if (!std::isfinite(number)) {
        return engine::io::formatPlistReal(number);
    }
    // The shortest text of a float read as a double keeps 0.1f as 0.1 rather than 0.10000000149.
    const std::string text = engine::io::formatPlistReal(number);
    double wide = 0;
    engine::fromChars(text.data(), text.data() + text.size(), wide);
    return wide;
}

// Recursive, like nlohmann's dump after it: both are bounded by the codec, which reads no file nesting
// deeper than kMaxPlistDepth.
nlohmann::json toJson(const PlistValue& value) {
    switch (value.kind()) {
        case PlistKind::None:
            return nullptr;
        case PlistKind::Text:
            // nlohmann reads a braced pair that starts with a string as a key and its value, so
            // this makes an object and not a nested array.
            return {{"string", *value.get<std::string>()}};
        // The three integer widths share one tag, so the dump does not show which width a number
        // was held in.
        case PlistKind::Int16:
            return {{"integer", *value.get<std::int16_t>()}};
        case PlistKind::Int32:
            return {{"integer", *value.get<std::int32_t>()}};
        case PlistKind::Int64:
            return {{"integer", *value.get<std::int64_t>()}};
        case PlistKind::Float:
            return {{"real", realJson(*value.get<float>())}};
        case PlistKind::Double:
            return {{"real", realJson(*value.get<double>())}};
        case PlistKind::Bool:
            return {{"bool", *value.get<bool>()}};
        case PlistKind::Date:
            return {{"date", engine::io::formatPlistDate(*value.get<engine::io::PlistDate>())}};
        case PlistKind::Hashtable: {
            // Starting from an explicit object makes a null table print as {} like an empty one,
            // where a default JSON value would print as null.
            nlohmann::json object = nlohmann::json::object();
            if (const auto& table = *value.get<engine::io::Hashtable>()) {
                for (const auto& [key, entry] : *table) {
                    object[key] = toJson(entry);
                }
            }
            return object;
        }
        case PlistKind::List: {
            nlohmann::json array = nlohmann::json::array();
            if (const auto& list = *value.get<engine::io::ArrayList>()) {
                for (const PlistValue& entry : *list) {
                    array.push_back(toJson(entry));
                }
            }
            return array;
        }
    }
    return nullptr;
}

}  // namespace

int plistDump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    CodecMessages messages;
    engine::io::Hashtable table;
    const bool parsed = engine::io::PlistCodec::parseFile(file, table);
    // Written before the result is checked, so that warnings of a successful parse are shown too.
    messages.writeTo(err);
    if (!parsed) {
        return 1;
    }
    // Text that is not valid UTF-8 is shown with replacement characters rather than failing the dump.
    out << toJson(PlistValue(table)).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

int plistRoundtrip(const std::filesystem::path& in, const std::filesystem::path& out, std::ostream& err) {
    CodecMessages messages;
    engine::io::Hashtable table;
    // The save runs only after a successful parse, so a failed read leaves the output path
    // untouched.
    const bool ok = engine::io::PlistCodec::parseFile(in, table) && engine::io::PlistCodec::save(out, table);
    messages.writeTo(err);
    return ok ? 0 : 1;
}

}  // namespace game
