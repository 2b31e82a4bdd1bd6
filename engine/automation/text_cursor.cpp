/*
 * Turns automation text into words, texts and JSON values by moving one index over a view it does
 * not own. A read starts exactly at that index, so callers skip leading spaces themselves; inside
 * a list the reader does it around the elements. readValue passes to readValueAt, which picks the
 * kind by the first character, calls itself for list elements and leaves other bare words to
 * parseNumber.
 */
#include "engine/automation/text_cursor.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/float_chars.h"

namespace engine::automation {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool parseNumber(std::string_view text, nlohmann::json& out) {
    if (text.empty()) {
        return false;
    }
    // from_chars takes no leading '+', but a script writer may well type one.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    const char* end = digits.data() + digits.size();
    std::int64_t whole = 0;
    // The integer read counts only when it uses up the whole text: "12" stays an integer, while
    // "1.5" stops at the dot and goes on to the floating-point read, as does a number too large
    // for 64 bits.
    if (auto [stop, error] = std::from_chars(digits.data(), end, whole);
        error == std::errc() && stop == end) {
        out = whole;
        return true;
    }
    double real = 0;
    auto [stop, error] = engine::fromChars(digits.data(), end, real);
    if (error != std::errc() || stop != end || !std::isfinite(real)) {
        return false;
    }
    out = real;
    return true;
}

void TextCursor::skipSpaces() {
    while (!atEnd() && isSpace(m_text[m_at])) {
        ++m_at;
    }
}

bool TextCursor::take(char c) {
    // peek gives '\0' at the end, so without the atEnd test take('\0') would move past the text.
    if (peek() != c || atEnd()) {
        return false;
    }
    ++m_at;
    return true;
}

bool TextCursor::readQuoted(std::string& out, std::string& error) {
    std::size_t start = m_at;
    if (!take('"')) {
        error = "expected a double-quoted text";
        return false;
    }
    out.clear();
    while (!atEnd()) {
        char c = m_text[m_at++];
        if (c == '"') {
            return true;
        }
        // Only an escaped quote or backslash loses its backslash; in C:\dir the backslash is kept
        // as it stands.
        if (c == '\\' && !atEnd() && (m_text[m_at] == '"' || m_text[m_at] == '\\')) {
            c = m_text[m_at++];
        }
        out += c;
    }
    // Back to the opening quote, so the reported position shows which text was left open.
    m_at = start;
    error = "unclosed double quote";
    return false;
}

std::string TextCursor::readWord(std::string_view stops) {
    std::size_t start = m_at;
    while (!atEnd() && !isSpace(m_text[m_at]) && stops.find(m_text[m_at]) == std::string_view::npos) {
        ++m_at;
    }
    return std::string(m_text.substr(start, m_at - start));
}

bool TextCursor::readText(std::string& out, std::string& error, std::string_view stops) {
    if (peek() == '"') {
        return readQuoted(out, error);
    }
    out = readWord(stops);
    if (out.empty()) {
        error = "expected a word or a double-quoted text";
        return false;
    }
    return true;
}

bool TextCursor::readValue(nlohmann::json& out, std::string& error, std::string_view stops) {
    return readValueAt(out, error, stops, 0);
}

bool TextCursor::readValueAt(nlohmann::json& out, std::string& error, std::string_view stops, int depth) {
    // The outermost list has depth 0, so 64 nested lists are read and the 65th is refused before
    // the recursion goes further.
    if (peek() == '[' && depth >= kMaxListDepth) {
        error = "lists nest deeper than " + std::to_string(kMaxListDepth) + " levels";
        return false;
    }
    if (take('[')) {
        out = nlohmann::json::array();
        skipSpaces();
        if (take(']')) {
            return true;
        }
        // An element ends where the list's or the surrounding text's values end.
        const std::string elementStops = std::string(stops) + ",]";
        // A comma must be followed by another element: "[1,]" fails with "expected a value",
        // because the word before ']' is empty.
        while (true) {
            skipSpaces();
            nlohmann::json element;
            if (!readValueAt(element, error, elementStops, depth + 1)) {
                return false;
            }
            out.push_back(std::move(element));
            skipSpaces();
            if (take(']')) {
                return true;
            }
            if (!take(',')) {
                error = atEnd() ? "the list lacks its closing ']'" : "expected ',' or ']' in the list";
                return false;
            }
        }
    }
    if (peek() == '"') {
        std::string text;
        if (!readQuoted(text, error)) {
            return false;
        }
        out = std::move(text);
        return true;
    }
    std::size_t start = m_at;
    std::string word = readWord(stops);
    if (word == "true" || word == "false") {
        out = word == "true";
        return true;
    }
    if (word == "null") {
        out = nullptr;
        return true;
    }
    if (parseNumber(word, out)) {
        return true;
    }
    // Back to the start of the word, so the position points at the refused value.
    m_at = start;
    error =
        word.empty()
            ? "expected a value"
            : "'" + word + "' is not a value (a number, true, false, null, a double-quoted text or a [list])";
    return false;
}

}  // namespace engine::automation
