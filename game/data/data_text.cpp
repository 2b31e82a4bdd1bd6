/*
 * Turns number text from the data files into integers and floats through one shared template,
 * which trims the text, parses it with std::from_chars and throws a DataError unless the whole
 * text was used.
 */
#include "game/data/data_text.h"

#include <charconv>
#include <string>

#include "game/data/data_error.h"

namespace game {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    // std::from_chars accepts a minus sign but no plus, so "+5" is cut to "5"; a lone "+" stays
    // and fails to parse.
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class Number>
Number parseNumber(std::string_view text, std::string_view key, const char* what) {
    const std::string_view digits = trimmed(text);
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    // The pointer test rejects trailing characters: "12a" yields 12 but stops before the "a".
    if (digits.empty() || result.ec != std::errc{} || result.ptr != end) {
        throw DataError(DataError::Kind::Format,
                        "Key " + std::string(key) + " holds \"" + std::string(text) + "\", not " + what);
    }
    return value;
}

}  // namespace

std::int32_t parseDataInt(std::string_view text, std::string_view key) {
    return parseNumber<std::int32_t>(text, key, "a decimal integer");
}

float parseDataFloat(std::string_view text, std::string_view key) {
    return parseNumber<float>(text, key, "a decimal number");
}

}  // namespace game
