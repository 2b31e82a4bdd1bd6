#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_colors.h"

namespace engine::ui {

/// How one stretch of text is drawn.
struct TextStyle {
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
    float size = 14.0f;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of text with one style.
struct TextRun {
    std::string text;
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

/// Splits text with the tags <b>, <i>, <color=#rrggbb> (or #rrggbbaa, or a colour name, optionally in
/// quotes) and <size=N> into runs, starting from a base style. Tags nest; a closing tag must close the
/// innermost open tag. A tag that is not one of these, has a bad value or closes the wrong tag stays in
/// the text as it is written. Tags left open run to the end. Neighbouring runs of one style are merged.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);

/// The text without the tags parseRichText understands.
std::string richTextToPlain(std::string_view text);

}  // namespace engine::ui
