/*
 * Turns entries of parsed property lists into typed values and reports what does not fit as a
 * DataError that names the key or record. The require functions share one path: requireEntry finds
 * the entry, requireKind checks its kind, and the table and list forms also refuse a null handle.
 * Numbers kept as text go through numberText and parseNumber, which accept the text only if all of
 * it is a number.
 */
#include "game/data/data_reading.h"

#include <charconv>

#include "engine/core/float_chars.h"
#include "game/data/data_error.h"

namespace game {

using engine::io::ArrayList;
using engine::io::Hashtable;
using engine::io::PlistValue;

namespace {

// C#-style number text: white space around it and a leading plus sign are allowed.
std::string_view numberText(std::string_view text) {
    text = trimSpace(text);
    // Only a plus sign with something after it is dropped, so " +12 " becomes "12" while a lone
    // "+" is left for parseNumber to refuse.
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

// The parse has to end exactly at the end of the trimmed text. "12x" stops at the x and "1.5" read
// as an integer stops at the full stop; both throw instead of yielding 12 or 1. The message quotes
// the text as it was before trimming.
template <class Number>
Number parseNumber(std::string_view text, std::string_view key, const char* what) {
    const std::string_view digits = numberText(text);
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto result = engine::fromChars(digits.data(), end, value);
    if (digits.empty() || result.ec != std::errc{} || result.ptr != end) {
        throw DataError(DataError::Kind::Format,
                        "Key " + std::string(key) + " holds \"" + std::string(text) + "\", not " + what);
    }
    return value;
}

// The reference points into the record, so it holds only while the table keeps that entry
// unchanged. No return is needed after throwKindError, which does not come back.
template <class T>
const T& requireKind(const Hashtable& record, std::string_view key, std::string_view recordName,
                     std::string_view expected) {
    const PlistValue& value = requireEntry(record, key, recordName);
    if (const T* typed = value.get<T>()) {
        return *typed;
    }
    throwKindError(key, value, expected);
}

}  // namespace

std::string_view trimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    // Blank text has to leave here, because substr throws when it is given npos as its start. For
    // " 12" plus a line break, first is 1 and the last kept position is 2, which gives a length of
    // 2.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void throwKindError(std::string_view key, const PlistValue& value, std::string_view expected) {
    throw DataError(DataError::Kind::Type, "Key " + std::string(key) + " holds a " +
                                               std::string(engine::io::plistKindName(value.kind())) +
                                               ", not " + std::string(expected));
}

std::int32_t parseDataInt(std::string_view text, std::string_view key) {
    return parseNumber<std::int32_t>(text, key, "a decimal integer");
}

float parseDataFloat(std::string_view text, std::string_view key) {
    return parseNumber<float>(text, key, "a decimal number");
}

const PlistValue& requireEntry(const Hashtable& record, std::string_view key, std::string_view recordName) {
    // A null record is treated like one without the key, so callers may pass a section that was
    // not found and still get a DataError.
    if (record) {
        auto found = record->find(key);
        if (found != record->end()) {
            return found->second;
        }
    }
    throw DataError(DataError::Kind::Missing,
                    std::string(recordName) + " lacks \"" + std::string(key) + "\"");
}

std::int32_t requireInt(const Hashtable& record, std::string_view key, std::string_view recordName) {
    return requireKind<std::int32_t>(record, key, recordName, "int32");
}

const std::string& requireText(const Hashtable& record, std::string_view key, std::string_view recordName) {
    return requireKind<std::string>(record, key, recordName, "text");
}

Hashtable requireTable(const Hashtable& record, std::string_view key, std::string_view recordName) {
    const Hashtable& table = requireKind<Hashtable>(record, key, recordName, "hashtable");
    // The entry can have the right kind and still hold no table. That counts as missing, so
    // callers may dereference the result without a test.
    if (!table) {
        throw DataError(DataError::Kind::Missing,
                        std::string(recordName) + " lacks \"" + std::string(key) + "\"");
    }
    return table;
}

ArrayList requireList(const Hashtable& record, std::string_view key, std::string_view recordName) {
    const ArrayList& list = requireKind<ArrayList>(record, key, recordName, "list");
    if (!list) {
        throw DataError(DataError::Kind::Missing,
                        std::string(recordName) + " lacks \"" + std::string(key) + "\"");
    }
    return list;
}

Hashtable requireTableValue(const PlistValue& value, std::string_view recordName) {
    const Hashtable* table = value.get<Hashtable>();
    if (!table || !*table) {
        throw DataError(DataError::Kind::Type, std::string(recordName) + " is a " +
                                                   std::string(engine::io::plistKindName(value.kind())) +
                                                   ", not a hashtable");
    }
    return *table;
}

std::optional<std::int32_t> optionalIntFromText(const Hashtable& record, std::string_view key) {
    if (!record) {
        return std::nullopt;
    }
    // Only an absent key gives nothing. An entry that is present must parse, whether it is the
    // integer 25 or the text "25"; other text throws a Format error.
    auto found = record->find(key);
    if (found == record->end()) {
        return std::nullopt;
    }
    return parseDataInt(found->second.toString(), key);
}

}  // namespace game
