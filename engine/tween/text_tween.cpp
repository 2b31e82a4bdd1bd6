/*
 * Types a new text over an old one from the left. The constructor splits both into pieces, each a
 * whole UTF-8 character or a whole rich-text tag, and counts the new text's characters. Each step
 * turns the eased progress into a number of shown characters, joins that many new ones to a filler
 * of old or random characters, and hands the string to the setter.
 */
#include "engine/tween/text_tween.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/random.h"

namespace engine::tween {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kAlphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

char randomOf(std::string_view alphabet) {
    return alphabet[static_cast<std::size_t>(Random::range(0, static_cast<int>(alphabet.size())))];
}

// Length of the UTF-8 sequence that starts with this byte; stray continuation bytes count alone.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Rounds to the nearest count: 0.5 of 5 characters is 2.5 and shows 3. Clamping keeps an ease that
// overshoots 0 or 1 within the text.
int revealedCount(float eased, int characters) {
    int count = static_cast<int>(std::lround(std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(characters)));
    return std::clamp(count, 0, characters);
}

}  // namespace

TextTween::TextTween(Setter setter, const std::string& from, const std::string& to, float duration,
                     ScrambleMode scramble, bool richText)
    : PropertyTween(duration),
      m_setter(std::move(setter)),
      m_from(split(from, richText)),
      m_to(split(to, richText)),
      m_final(to),
      m_scramble(scramble) {
    ease = Ease::Linear;
    m_characters =
        static_cast<int>(std::count_if(m_to.begin(), m_to.end(), [](const Piece& p) { return !p.tag; }));
}

std::vector<TextTween::Piece> TextTween::split(const std::string& text, bool richText) {
    std::vector<Piece> pieces;
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                pieces.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        // A '<' with no '>' after it lands here as an ordinary character. A sequence cut short by
        // the end of the text is clipped to the bytes left.
        std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        pieces.push_back({text.substr(i, length), false});
        i += length;
    }
    return pieces;
}

void TextTween::apply(float eased, int) {
    int shown = revealedCount(eased, m_characters);
    // Old characters beyond the new text's length vanish here at once. An empty new text has 0
    // characters, so its first step already ends here.
    if (shown == m_characters) {
        m_setter(m_final);
        return;
    }
    std::string text;
    int count = 0;
    for (const Piece& piece : m_to) {
        if (!piece.tag && count == shown) {
            break;
        }
        text += piece.text;
        count += piece.tag ? 0 : 1;
    }
    if (m_scramble == ScrambleMode::None) {
        int skipped = 0;
        for (const Piece& piece : m_from) {
            if (piece.tag) {
                continue;
            }
            // From "abcd" to "xyz" with 1 shown, 'a' is skipped and the result is "xbcd".
            if (skipped++ >= shown) {
                text += piece.text;
            }
        }
    } else {
        std::string_view alphabet = m_scramble == ScrambleMode::Numerals ? kDigits : kAlphanumerics;
        for (int i = shown; i < m_characters; ++i) {
            text += randomOf(alphabet);
        }
    }
    m_setter(text);
}

}  // namespace engine::tween
