/*
 * Builds a CLI11 check for whole numbers with a lower bound: for a bound of 1, "3" passes while
 * "0" and "" are refused.
 */
#include "app/count_validator.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

CLI::Validator countAtLeast(int lowest) {
    return CLI::Validator(
        [lowest](std::string& text) {
            int value = 0;
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value, 10);
            // The whole text must be consumed: "3.5" stops at the dot and fails.
            const bool whole = !text.empty() && error == std::errc() && stop == end;
            return whole && value >= lowest ? std::string()
                                            : fmt::format("must be a whole number of {} or more", lowest);
        },
        "");
}
