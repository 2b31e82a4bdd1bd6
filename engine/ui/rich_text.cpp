/*
 * Splits text with b, i, color and size tags into runs of a single style each. parseRichText scans
 * from left to right, lets parseTag judge each bracketed part, and keeps a stack of open tags with
 * the style that held before each, so a closing tag can restore it. Tags that are malformed or
 * closed out of order stay in the text as literal characters. richTextToPlain joins the runs of
 * the same parser, so both agree on what a tag is.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <optional>

#include "engine/core/float_chars.h"

namespace engine::ui {

namespace {

enum class TagKind { Bold, Italic, Colour, Size };

struct OpenTag {
    TagKind kind;
    TextStyle styleBefore;
};

// An opening color tag fills color and an opening size tag fills size; otherwise they keep their
// defaults.
struct ParsedTag {
    bool closing = false;
    TagKind kind = TagKind::Bold;
    std::optional<Color> color;
    float size = 0.0f;
};

// Strips one pair of matching quotes. The length check keeps a lone quote from counting as both
// ends.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Takes the text between the brackets and matches it exactly, so capitals or extra spaces make it
// no tag.
std::optional<ParsedTag> parseTag(std::string_view body) {
    ParsedTag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return tag;
    }
    // Closing tags carry no value: "/color=red" is rejected here.
    if (tag.closing) {
        if (body == "color") {
            tag.kind = TagKind::Colour;
            return tag;
        }
        if (body == "size") {
            tag.kind = TagKind::Size;
            return tag;
        }
        return std::nullopt;
    }
    if (body.starts_with("color=")) {
        tag.kind = TagKind::Colour;
        tag.color = parseColor(unquote(body.substr(6)));
        if (!tag.color) {
            return std::nullopt;
        }
        return tag;
    }
    if (body.starts_with("size=")) {
        std::string_view value = unquote(body.substr(5));
        float size = 0.0f;
        auto [end, error] = engine::fromChars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value, so "12px" is rejected, as are zero and negative
        // sizes.
        if (error != std::errc() || end != value.data() + value.size() || size <= 0.0f) {
            return std::nullopt;
        }
        tag.kind = TagKind::Size;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

// Merges neighbours of equal style: "<b>a</b><b>c</b>" yields one bold run "ac".
void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), style});
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextStyle style = base;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            break;
        }
        std::optional<ParsedTag> tag = parseTag(text.substr(i + 1, close - i - 1));
        bool applied = false;
        if (tag && tag->closing) {
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the last tag stays
            // literal, since i is still open.
            if (!open.empty() && open.back().kind == tag->kind) {
                append(runs, text.substr(literalStart, i - literalStart), style);
                style = open.back().styleBefore;
                open.pop_back();
                applied = true;
            }
        } else if (tag) {
            // Text before the tag must be emitted before the style changes.
            append(runs, text.substr(literalStart, i - literalStart), style);
            open.push_back({tag->kind, style});
            switch (tag->kind) {
                case TagKind::Bold:
                    style.bold = true;
                    break;
                case TagKind::Italic:
                    style.italic = true;
                    break;
                case TagKind::Colour:
                    style.color = *tag->color;
                    break;
                case TagKind::Size:
                    style.size = tag->size;
                    break;
            }
            applied = true;
        }
        if (applied) {
            i = close + 1;
            literalStart = i;
        } else {
            // Moves on by one character only, so a tag inside the rejected part is still found: in
            // "a < <b>x" the second bracket opens bold.
            ++i;
        }
    }
    // Emits the rest, including an unfinished tag; tags left open apply to the end.
    append(runs, text.substr(literalStart), style);
    return runs;
}

std::string richTextToPlain(std::string_view text) {
    std::string plain;
    for (const TextRun& run : parseRichText(text, TextStyle{})) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine::ui
