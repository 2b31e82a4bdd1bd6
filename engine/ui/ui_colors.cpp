/*
 * Turns colour text into a Color with channels in 0..1. Text without a leading '#' is looked up by
 * name regardless of case; the rest is read as 3, 6 or 8 hex digits. Any other length, an unknown
 * name or a bad digit gives nullopt.
 */
#include "engine/ui/ui_colors.h"

#include <array>
#include <cctype>
#include <string>

namespace engine::ui {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The colour names rich text accepts.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The unsigned char cast matters: std::tolower is undefined for negative values other than
    // EOF.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Marks a character that is no hex digit; parseColor rejects the whole text on it.
    return -1;
}

// Unpacks 0xRRGGBB, opaque: 0xffa500 gives 255, 165 and 0, so about (1, 0.647, 0).
Color fromRgb(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace

std::optional<Color> parseColor(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        std::string lower;
        for (char c : text) {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (const NamedColor& named : kNamedColors) {
            if (named.name == lower) {
                return fromRgb(named.rgb);
            }
        }
        return std::nullopt;
    }
    // Some of the game's texts write "##rrggbb"; the colour they mean is plain.
    while (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    std::array<int, 8> digits{};
    // This check also keeps the loop below within the eight slots of digits; a text of nothing but
    // '#' is empty by now and fails here.
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = hexDigit(text[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    // Takes the index of the high digit: "80" is 8 * 16 + 0 = 128, about 0.502.
    auto channel = [&](std::size_t i) { return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f; };
    if (text.size() == 3) {
        // Times 17 doubles a digit: 'a' is 10 and 170 is 0xaa, so "#abc" equals "#aabbcc".
        return Color{static_cast<float>(digits[0] * 17) / 255.0f, static_cast<float>(digits[1] * 17) / 255.0f,
                     static_cast<float>(digits[2] * 17) / 255.0f, 1.0f};
    }
    return Color{channel(0), channel(2), channel(4), text.size() == 8 ? channel(6) : 1.0f};
}

}  // namespace engine::ui
