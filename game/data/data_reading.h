#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/plist_value.h"

namespace game {

/// Decimal integer text of the data files (surrounding white space and a sign allowed), parsed into a
/// 32-bit integer. Throws DataError (Format) naming `key` for any other text or a number out of range.
std::int32_t parseDataInt(std::string_view text, std::string_view key);

/// Decimal number text of the data files (full stop as separator, exponent allowed), parsed into a
/// float. Throws DataError (Format) naming `key` for any other text.
float parseDataFloat(std::string_view text, std::string_view key);

/// The text without surrounding spaces, tabs and line breaks.
std::string_view trimSpace(std::string_view text);

/// Throws DataError (Type): the value under `key` is not of the `expected` kind.
[[noreturn]] void throwKindError(std::string_view key, const engine::io::PlistValue& value,
                                 std::string_view expected);

/// Reads of the entries a record must hold. Each throws DataError: Missing when the key is absent
/// (the message names `record`), Type when the value has another kind.
const engine::io::PlistValue& requireEntry(const engine::io::Hashtable& record, std::string_view key,
                                           std::string_view recordName);
std::int32_t requireInt(const engine::io::Hashtable& record, std::string_view key,
                        std::string_view recordName);
const std::string& requireText(const engine::io::Hashtable& record, std::string_view key,
                               std::string_view recordName);
engine::io::Hashtable requireTable(const engine::io::Hashtable& record, std::string_view key,
                                   std::string_view recordName);
engine::io::ArrayList requireList(const engine::io::Hashtable& record, std::string_view key,
                                  std::string_view recordName);
/// An element of a list that must be a hashtable (`recordName` names it in the message).
engine::io::Hashtable requireTableValue(const engine::io::PlistValue& value, std::string_view recordName);

/// An optional number kept as an integer or as text: the value's text form parsed as a decimal integer,
/// nothing when the key is absent.
std::optional<std::int32_t> optionalIntFromText(const engine::io::Hashtable& record, std::string_view key);

}  // namespace game
