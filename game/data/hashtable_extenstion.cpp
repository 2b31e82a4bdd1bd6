#include "game/data/hashtable_extenstion.h"

#include <cctype>
#include <limits>

#include "engine/core/log.h"
#include "game/data/data_text.h"

namespace game {

using engine::io::Hashtable;
using engine::io::PlistValue;

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const PlistValue* HashtableExtenstion::findEntry(const Hashtable& table, std::string_view key) {
    if (table) {
        auto found = table->find(key);
        if (found != table->end()) {
            return &found->second;
        }
    }
    engine::Log::warning("Key " + std::string(key) + " not found in hashtable " +
                         PlistValue(table).toString());
    return nullptr;
}

void HashtableExtenstion::throwTypeError(std::string_view key, const PlistValue& value,
                                         std::string_view expected) {
    throw DataError(DataError::Kind::Type, "Key " + std::string(key) + " holds a " +
                                               std::string(engine::io::plistKindName(value.kind())) +
                                               ", not " + std::string(expected));
}

const std::string& HashtableExtenstion::requireText(std::string_view key, const PlistValue& value) {
    if (const auto* text = value.get<std::string>()) {
        return *text;
    }
    throwTypeError(key, value, "text");
}

std::optional<std::int32_t> HashtableExtenstion::GetIntEntry(const Hashtable& table, std::string_view key) {
    const PlistValue* value = findEntry(table, key);
    if (!value) {
        return std::nullopt;
    }
    return parseDataInt(requireText(key, *value), key);
}

bool HashtableExtenstion::GetBooleanEntry(const Hashtable& table, std::string_view key) {
    const PlistValue* value = findEntry(table, key);
    if (!value) {
        return false;
    }
    using engine::io::PlistKind;
    switch (value->kind()) {
        case PlistKind::Bool:
            return *value->get<bool>();
        case PlistKind::Text: {
            const std::string& text = *value->get<std::string>();
            const std::string_view word = trimmed(text);
            if (equalsIgnoringCase(word, "true")) {
                return true;
            }
            if (equalsIgnoringCase(word, "false")) {
                return false;
            }
            throw DataError(DataError::Kind::Format,
                            "Key " + std::string(key) + " holds \"" + text + "\", not true or false");
        }
        case PlistKind::Int16:
            return *value->get<std::int16_t>() != 0;
        case PlistKind::Int32:
            return *value->get<std::int32_t>() != 0;
        case PlistKind::Int64:
            return *value->get<std::int64_t>() != 0;
        case PlistKind::Float:
            return *value->get<float>() != 0;
        case PlistKind::Double:
            return *value->get<double>() != 0;
        default:
            break;
    }
    try {
        throwTypeError(key, *value, "boolean");
    } catch (const DataError& error) {
        // Shown before it is passed on: the caller may not report it.
        engine::Log::error(error.what());
        throw;
    }
}

float HashtableExtenstion::GetFloatEntry(const Hashtable& table, std::string_view key) {
    const PlistValue* value = findEntry(table, key);
    if (!value) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return parseDataFloat(requireText(key, *value), key);
}

}  // namespace game
