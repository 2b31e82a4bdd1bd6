#pragma once

#include <charconv>
#include <concepts>

/// Numbers to and from text as std::from_chars and std::to_chars do, also where the standard library
/// has them for whole numbers only (the web toolchain's): a float's text is the shortest that reads
/// back as exactly the same value, and reading takes the same patterns, with the same results.
namespace engine {

template <std::integral Number>
std::from_chars_result fromChars(const char* first, const char* last, Number& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

template <std::integral Number>
std::to_chars_result toChars(char* first, char* last, Number value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);

/// The same conversions built on the C library's correctly rounded strtod and printf, which every
/// platform has. Used where the standard library lacks the floating-point overloads; always built,
/// so that they are checked against the standard library where it has them.
namespace portable {
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
}  // namespace portable

}  // namespace engine
