/*
 * Reads single hashtable entries as typed values. The getters share findEntry for the lookup and
 * the missing-key warning, then turn a null result into their own neutral value: nothing, false or
 * NaN. An entry that is present is converted strictly, so bad data throws instead of passing for a
 * missing key.
 */
#include "game/data/hashtable_extenstion.h"

#include <cctype>
#include <limits>

#include "engine/core/log.h"
#include "game/data/data_reading.h"

namespace game {

using engine::io::Hashtable;
using engine::io::PlistValue;

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The value's text; any other kind is a type error.
const std::string& textOf(std::string_view key, const PlistValue& value) {
    // The reference points into the value itself, so it is good only while the table keeps that
    // entry.
    if (const auto* text = value.get<std::string>()) {
        return *text;
    }
    throwKindError(key, value, "text");
}

}  // namespace

// A null table counts as a missing key. The returned pointer belongs to the table and must not
// outlive the entry.
const PlistValue* HashtableExtenstion::findEntry(const Hashtable& table, std::string_view key, Need need) {
    if (table) {
        auto found = table->find(key);
        if (found != table->end()) {
            return &found->second;
        }
    }
    if (need == Need::Optional) {
        return nullptr;
    }
    engine::Log::warning("Key " + std::string(key) + " not found in hashtable " +
                         PlistValue(table).toString());
    return nullptr;
}

std::optional<std::int32_t> HashtableExtenstion::GetIntEntry(const Hashtable& table, std::string_view key,
                                                             Need need) {
    const PlistValue* value = findEntry(table, key, need);
    if (!value) {
        return std::nullopt;
    }
    // Only text is accepted: an entry stored as a number kind throws here, although
    // GetBooleanEntry would read it.
    return parseDataInt(textOf(key, *value), key);
}

bool HashtableExtenstion::GetBooleanEntry(const Hashtable& table, std::string_view key, Need need) {
    const PlistValue* value = findEntry(table, key, need);
    if (!value) {
        return false;
    }
    using engine::io::PlistKind;
    switch (value->kind()) {
        case PlistKind::Bool:
            return *value->get<bool>();
        case PlistKind::Text: {
            const std::string& text = *value->get<std::string>();
            // Space around the word is ignored, so " True " reads as true, but the text "1"
            // matches neither word and throws.
            const std::string_view word = trimSpace(text);
            if (equalsIgnoringCase(word, "true")) {
                return true;
            }
            if (equalsIgnoringCase(word, "false")) {
                return false;
            }
            throw DataError(DataError::Kind::Format,
                            "Key " + std::string(key) + " holds \"" + text + "\", not true or false");
        }
        // Numbers are compared in their own type, without a cast that could cut 0.5 down to 0, so
        // 0.5 is true.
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
        // The remaining kinds leave the switch and end in the kind error below.
        default:
            break;
    }
    try {
        throwKindError(key, *value, "boolean");
    } catch (const DataError& error) {
        // Shown before it is passed on: the caller may not report it.
        engine::Log::error(error.what());
        throw;
    }
}

float HashtableExtenstion::GetFloatEntry(const Hashtable& table, std::string_view key, Need need) {
    const PlistValue* value = findEntry(table, key, need);
    if (!value) {
        // NaN compares unequal even to itself, so callers have to detect a missing entry with
        // std::isnan, not with ==.
        return std::numeric_limits<float>::quiet_NaN();
    }
    return parseDataFloat(textOf(key, *value), key);
}

}  // namespace game
