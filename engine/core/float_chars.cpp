#include "engine/core/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

namespace portable {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* at, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - at) < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(at[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

/// What the longest readable start of a text is: its length (0 when nothing can be read), whether it
/// spells infinity or not-a-number, and whether any of its digits is other than zero.
struct Match {
    std::size_t length = 0;
    bool special = false;
    bool nonZeroDigit = false;
};

// The general pattern of from_chars: an optional minus, then "inf", "infinity", "nan", "nan(chars)", or
// digits with an optional point and an exponent that counts only when digits follow its sign.
Match match(const char* first, const char* last) {
    Match found;
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    if (startsWithWord(at, last, "inf")) {
        at += 3;
        if (startsWithWord(at, last, "inity")) {
            at += 5;
        }
        found.length = static_cast<std::size_t>(at - first);
        found.special = true;
        return found;
    }
    if (startsWithWord(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_')) {
                ++close;
            }
            if (close != last && *close == ')') {
                at = close + 1;
            }
        }
        found.length = static_cast<std::size_t>(at - first);
        found.special = true;
        return found;
    }
    bool anyDigit = false;
    auto digits = [&] {
        while (at != last && isDigit(*at)) {
            anyDigit = true;
            found.nonZeroDigit = found.nonZeroDigit || *at != '0';
            ++at;
        }
    };
    digits();
    if (at != last && *at == '.') {
        ++at;
        digits();
    }
    if (!anyDigit) {
        return Match{};
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && isDigit(*exponent)) {
            while (exponent != last && isDigit(*exponent)) {
                ++exponent;
            }
            at = exponent;
        }
    }
    found.length = static_cast<std::size_t>(at - first);
    return found;
}

template <class Number>
Number parseC(const char* text) {
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <class Number>
std::from_chars_result parse(const char* first, const char* last, Number& value) {
    const Match found = match(first, last);
    if (found.length == 0) {
        return {first, std::errc::invalid_argument};
    }
    const char* end = first + found.length;
    // strtod wants the text closed by a nul, and reads it in the "C" locale the engine never leaves.
    const std::string text(first, end);
    const Number read = parseC<Number>(text.c_str());
    if (!found.special && (std::isinf(read) || (read == 0 && found.nonZeroDigit))) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
}

std::to_chars_result copyOut(char* first, char* last, std::string_view text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// The shortest digits that read back as the value, in the plainer of fixed and scientific notation
// (fixed when both are as long), as to_chars writes them.
template <class Number>
std::to_chars_result format(char* first, char* last, Number value) {
    if (std::isnan(value)) {
        return copyOut(first, last, std::signbit(value) ? "-nan" : "nan");
    }
    if (std::isinf(value)) {
        return copyOut(first, last, value < 0 ? "-inf" : "inf");
    }
    if (value == 0) {
        return copyOut(first, last, std::signbit(value) ? "-0" : "0");
    }
    char scientific[64];
    for (int digits = 1; digits <= std::numeric_limits<Number>::max_digits10; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (parseC<Number>(scientific) == value) {
            break;
        }
    }
    // "-d.ddde+XX": the sign, the digits without the point, and the power of ten.
    std::string_view written(scientific);
    const bool negative = written.front() == '-';
    const std::size_t e = written.find('e');
    std::string digits;
    for (char c : written.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int power = std::atoi(scientific + e + 1);

    std::string sign = negative ? "-" : "";
    std::string exponent = std::to_string(std::abs(power));
    if (exponent.size() < 2) {
        exponent.insert(0, 1, '0');
    }
    std::string shortScientific = sign + digits.substr(0, 1) +
                                  (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
                                  (power < 0 ? "-" : "+") + exponent;
    std::string fixed = sign;
    const auto count = static_cast<int>(digits.size());
    if (power < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    } else if (count <= power + 1) {
        // A whole number: of the texts this long that read back, the exact value is the one written.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed += whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(power + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(power + 1));
    }
    return copyOut(first, last, fixed.size() <= shortScientific.size() ? fixed : shortScientific);
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::to_chars_result toChars(char* first, char* last, float value) {
    return format(first, last, value);
}

std::to_chars_result toChars(char* first, char* last, double value) {
    return format(first, last, value);
}

}  // namespace portable

// libstdc++ names __cpp_lib_to_chars only once its floating-point overloads are there.
#if defined(__cpp_lib_to_chars)
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
#else
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return portable::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return portable::fromChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return portable::toChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return portable::toChars(first, last, value);
}
#endif

}  // namespace engine
