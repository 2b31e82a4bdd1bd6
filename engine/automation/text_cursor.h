#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::automation {

/// Reads words, double-quoted texts and values off one line of automation text (a script line, a
/// target). Quoted texts take `\"` and `\\` for a quote and a backslash. The cursor never throws: a
/// read that fails returns false with a message and leaves the cursor where the fault is.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : m_text(text) {}

    void skipSpaces();
    /// True at the end of the text (spaces are not skipped).
    bool atEnd() const { return m_at >= m_text.size(); }
    /// The next character, or '\0' at the end.
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }
    /// Takes the character when it is next.
    bool take(char c);
    std::size_t position() const { return m_at; }
    void setPosition(std::size_t at) { m_at = at; }
    /// The text from `from` up to the cursor.
    std::string_view since(std::size_t from) const { return m_text.substr(from, m_at - from); }
    std::string_view rest() const { return m_text.substr(m_at); }

    /// Reads a quoted text; the cursor must be at its opening quote.
    bool readQuoted(std::string& out, std::string& error);
    /// Reads characters up to a space, the end, or one of `stops`.
    std::string readWord(std::string_view stops = {});
    /// Reads a quoted text, or else a bare word; fails on nothing to read.
    bool readText(std::string& out, std::string& error, std::string_view stops = {});
    /// Reads a value: a number (integers stay integers), true, false, null, a quoted text, or a list of
    /// values in brackets separated by commas ([0, 1.5, 2]), lists nesting at most kMaxListDepth deep.
    /// A bare value ends at a space, the end, or one of `stops`.
    bool readValue(nlohmann::json& out, std::string& error, std::string_view stops = {});

    /// The deepest nesting of lists a value may have: far more than a script needs, and a bound on the
    /// reader's recursion.
    static constexpr int kMaxListDepth = 64;

private:
    bool readValueAt(nlohmann::json& out, std::string& error, std::string_view stops, int depth);

    std::string_view m_text;
    std::size_t m_at = 0;
};

/// Reads a whole text as a number; integers come back as integers. False when it is not one.
bool parseNumber(std::string_view text, nlohmann::json& out);

}  // namespace engine::automation
