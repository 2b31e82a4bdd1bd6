#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

/// Base style of a whole text.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A text drawn in its rectangle. With rich text on, tags in the content style parts of it; hosts draw
/// `runs()` in order, wrapping and aligning them in the rectangle.
class Text : public Graphic {
public:
    ENGINE_CLONEABLE(Text)

    /// The content as written, tags included.
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    /// The content with the tags removed (all of it when rich text is off).
    std::string plainText() const;

    /// Resource path of the font; empty is the host's default font.
    const std::string& font() const { return m_font; }
    void setFont(std::string path) { m_font = std::move(path); }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void setFontStyle(FontStyle style) { m_fontStyle = style; }
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool richText() const { return m_richText; }
    void setRichText(bool value) { m_richText = value; }
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float spacing) { m_lineSpacing = spacing; }

    /// The content in styled runs, starting from the text's colour, size and font style.
    std::vector<TextRun> runs() const;

private:
    TextStyle baseStyle() const;

    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
};

}  // namespace engine::ui
