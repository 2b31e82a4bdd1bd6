#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/property_tween.h"

namespace engine::tween {

/// What stands in the place of characters not yet revealed.
enum class ScrambleMode {
    /// The old text's characters from that place on (nothing when typing into an empty text).
    None,
    /// Random digits.
    Numerals,
    /// Random letters and digits.
    All,
};

/// Changes a text into another over a duration, revealing the new characters from the left. Characters
/// are counted in UTF-8 code points; with rich text, tags ("<b>", "</color>") take no time and appear
/// with the character they stand before.
class TextTween : public PropertyTween {
public:
    using Setter = std::function<void(const std::string&)>;

    TextTween(Setter setter, const std::string& from, const std::string& to, float duration,
              ScrambleMode scramble = ScrambleMode::None, bool richText = true);

protected:
    void apply(float eased, int increments) override;

private:
    struct Piece {
        std::string text;
        bool tag = false;
    };
    static std::vector<Piece> split(const std::string& text, bool richText);

    Setter m_setter;
    std::vector<Piece> m_from;
    std::vector<Piece> m_to;
    std::string m_final;
    int m_characters = 0;
    ScrambleMode m_scramble;
};

}  // namespace engine::tween
