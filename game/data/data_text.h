#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// Decimal integer text of the data files (surrounding white space and a sign allowed), parsed into a
/// 32-bit integer. Throws DataError (Format) naming `key` for any other text or a number out of range.
std::int32_t parseDataInt(std::string_view text, std::string_view key);

/// Decimal number text of the data files (full stop as separator, exponent allowed), parsed into a
/// float. Throws DataError (Format) naming `key` for any other text.
float parseDataFloat(std::string_view text, std::string_view key);

}  // namespace game
