/*
 * Turns the content into styled runs: plain text becomes a single run in the base style, while
 * rich text is parsed starting from that same style.
 */
#include "engine/ui/text.h"

namespace engine::ui {

TextStyle Text::baseStyle() const {
    TextStyle style;
    style.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    style.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    style.color = color();
    style.size = static_cast<float>(m_fontSize);
    return style;
}

std::vector<TextRun> Text::runs() const {
    if (!m_richText) {
        // Empty plain text gives no run, not an empty one.
        if (m_text.empty()) {
            return {};
        }
        return {TextRun{m_text, baseStyle()}};
    }
    return parseRichText(m_text, baseStyle());
}

std::string Text::plainText() const {
    return m_richText ? richTextToPlain(m_text) : m_text;
}

}  // namespace engine::ui
