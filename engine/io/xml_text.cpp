/*
 * Checks and converts XML 1.0 text byte by byte: which encoding a document declares, whether its
 * characters are allowed, and how character data is decoded and escaped. decodeUtf8() turns bytes
 * into a code point and isXmlChar() judges it; the checking and converting functions build on
 * these two. appendDecoded() and appendEscaped() copy untouched stretches in one go, and when they
 * fail they return false with the reason in `error`, while `out` may already hold part of the
 * result. The fault texts begin with a verb and name no subject.
 */
#include "engine/io/xml_text.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace engine::io::xml {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Changes ASCII letters only and, unlike std::tolower, does not depend on the locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Pads to at least four digits: 0x1 gives U+0001 and 0x1F600 gives U+1F600. Even eight digits fit
// the buffer with the prefix and the closing zero.
std::string codePointName(char32_t c) {
    std::array<char, 16> text{};
    const int length = std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(c));
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string forbidden(char32_t c) {
    return "holds " + codePointName(c) + ", which XML 1.0 does not allow";
}

// Decodes one UTF-8 sequence at `at` and moves past it; false for a truncated, overlong or surrogate
// sequence or one beyond U+10FFFF, with `at` unchanged.
bool decodeUtf8(std::string_view text, std::size_t& at, char32_t& c) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `at` must lie inside the text; both callers test this in their loop condition.
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        c = lead;
        ++at;
        return true;
    }
    // The high bits of the lead byte give the length, its low bits the first part of the number,
    // and `smallest` is the lowest code point that needs that length. A stray continuation byte
    // (0x80 to 0xBF) or a byte from 0xF8 up fits no pattern and fails.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return false;
    }
    if (at + length > text.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the
        // euro sign.
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects values that fit the bit pattern but are not valid: C0 80 spells 0 in two bytes and
    // falls below 0x80. On failure `c` may hold a partial value, so it counts only when the result
    // is true.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return false;
    }
    at += length;
    return true;
}

// The reverse of decodeUtf8(), without checks of its own; the caller has already passed `c`
// through isXmlChar(). 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The number of a character reference without its "&#" and ";": decimal digits, or 'x' and hexadecimal
// digits. Numbers past U+10FFFF fail rather than wrap.
bool readReference(std::string_view digits, char32_t& c) {
    // XML marks hexadecimal with a lower-case 'x' only; an 'X' is left in place and fails as a
    // digit.
    const bool hex = !digits.empty() && digits.front() == 'x';
    if (hex) {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return false;
    }
    std::uint32_t value = 0;
    for (char d : digits) {
        std::uint32_t digit = 0;
        if (d >= '0' && d <= '9') {
            digit = static_cast<std::uint32_t>(d - '0');
        } else if (hex && lower(d) >= 'a' && lower(d) <= 'f') {
            digit = static_cast<std::uint32_t>(lower(d) - 'a' + 10);
        } else {
            return false;
        }
        value = value * (hex ? 16 : 10) + digit;
        // Tested after each digit, so the value is at most 0x10FFFF when the next one comes. Times
        // 16 plus 15 that makes 0x10FFFFF, far within 32 bits, however many digits follow.
        if (value > 0x10FFFF) {
            return false;
        }
    }
    c = value;
    return true;
}

// Gives '\0' for a name outside XML's five, which appendDecoded() takes as "no such entity".
char predefinedEntity(std::string_view name) {
    if (name == "amp") {
        return '&';
    }
    if (name == "lt") {
        return '<';
    }
    if (name == "gt") {
        return '>';
    }
    if (name == "quot") {
        return '"';
    }
    if (name == "apos") {
        return '\'';
    }
    return '\0';
}

}  // namespace

// Leaves out the control characters below 0x20 other than tab, line feed and carriage return, as
// well as the surrogates, U+FFFE and U+FFFF.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Letter case does not matter but spelling does: "utf8" is found, "utf_8" is not. An unknown name
// gives nullopt, so the caller decides what to do with it.
std::optional<Charset> charsetNamed(std::string_view name) {
    for (std::string_view utf8 : {"UTF-8", "UTF8"}) {
        if (equalsIgnoringCase(name, utf8)) {
            return Charset::Utf8;
        }
    }
    for (std::string_view ascii : {"US-ASCII", "ASCII"}) {
        if (equalsIgnoringCase(name, ascii)) {
            return Charset::Ascii;
        }
    }
    for (std::string_view latin1 : {"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "LATIN1", "LATIN-1"}) {
        if (equalsIgnoringCase(name, latin1)) {
            return Charset::Latin1;
        }
    }
    return std::nullopt;
}

// Returns a view into `document`, so it is valid only as long as those bytes are. A missing
// declaration and one without a readable encoding both give nullopt.
std::optional<std::string_view> declaredEncoding(std::string_view document) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (document.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        document.remove_prefix(kByteOrderMark.size());
    }
    // "<?xml-stylesheet ...?>" and the like are processing instructions, not the declaration.
    constexpr std::string_view kOpening = "<?xml";
    if (document.substr(0, kOpening.size()) != kOpening || document.size() <= kOpening.size() ||
        !isSpace(document[kOpening.size()])) {
        return std::nullopt;
    }
    const std::size_t close = document.find("?>");
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // Only the declaration is searched, so the word "encoding" later in the document is not picked
    // up.
    const std::string_view declaration = document.substr(kOpening.size(), close - kOpening.size());
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    at += std::string_view("encoding").size();
    while (at < declaration.size() && isSpace(declaration[at])) {
        ++at;
    }
    if (at >= declaration.size() || declaration[at] != '=') {
        return std::nullopt;
    }
    ++at;
    while (at < declaration.size() && isSpace(declaration[at])) {
        ++at;
    }
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) {
        return std::nullopt;
    }
    // The value ends at the same kind of quote that opened it.
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return declaration.substr(at + 1, end - at - 1);
}

// Returns the first fault with the offset of its byte, or nullopt for clean text. Each branch
// moves `at` forward or returns, which is what ends the loop.
std::optional<TextFault> findFault(std::string_view text, Charset charset) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // These bytes mean the same allowed characters in each of the three charsets, so they need
        // no decoding.
        if (byte >= 0x20 && byte < 0x80) {
            ++at;
            continue;
        }
        if (byte < 0x20) {
            if (!isXmlChar(byte)) {
                return TextFault{at, forbidden(byte)};
            }
            ++at;
            continue;
        }
        if (charset == Charset::Latin1) {
            // Every byte from 0x80 up is a character XML allows (U+0080 to U+00FF).
            ++at;
            continue;
        }
        if (charset == Charset::Ascii) {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "0x%02X", static_cast<unsigned>(byte));
            return TextFault{at, "holds the byte " + std::string(hex.data()) + ", which is not US-ASCII"};
        }
        // decodeUtf8() moves `at` past a sequence it accepts, so a well-formed but forbidden
        // character such as U+FFFE is reported at its first byte through this copy.
        const std::size_t start = at;
        char32_t c = 0;
        if (!decodeUtf8(text, at, c)) {
            return TextFault{start, "is not valid UTF-8"};
        }
        if (!isXmlChar(c)) {
            return TextFault{start, forbidden(c)};
        }
    }
    return std::nullopt;
}

// `plain` marks the start of the stretch not yet copied. At each '&' the stretch before it is
// appended, then the reference is replaced and `plain` moves behind it; the rest follows after the
// loop.
bool appendDecoded(std::string_view raw, std::string& out, std::string& error) {
    std::size_t plain = 0;
    for (std::size_t at = raw.find('&'); at != std::string_view::npos; at = raw.find('&', at)) {
        out.append(raw.substr(plain, at - plain));
        const std::size_t semicolon = raw.find(';', at);
        // Without a ';' the name runs to the end of the text; such a name is not looked up as an
        // entity.
        const std::string_view name = raw.substr(
            at + 1, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - at - 1);
        if (!name.empty() && name.front() == '#') {
            char32_t c = 0;
            // A faulty numeric reference fails the whole text, unlike an unknown entity name. The
            // isXmlChar() test also stops references to characters that could not be written
            // directly, such as number 0.
            if (semicolon == std::string_view::npos || !readReference(name.substr(1), c) || !isXmlChar(c)) {
                // A long run without ';' is shown by its start only.
                error = "holds the character reference &" + std::string(name.substr(0, 16)) +
                        (semicolon == std::string_view::npos ? "" : ";") + ", which XML 1.0 does not allow";
                return false;
            }
            appendUtf8(out, c);
            at = semicolon + 1;
        } else if (const char c = semicolon == std::string_view::npos ? '\0' : predefinedEntity(name)) {
            out += c;
            at = semicolon + 1;
        } else {
            // A bare '&' or an unknown entity stays as written. Only the '&' is passed over,
            // because the supposed name reaches to the next ';' and may contain a real reference,
            // which the next round then finds.
            out += '&';
            ++at;
        }
        plain = at;
    }
    out.append(raw.substr(plain));
    return true;
}

// Takes UTF-8 and escapes what character data needs. Quotes pass unchanged, so the result suits
// element text rather than a quoted attribute value.
bool appendEscaped(std::string_view text, std::string& out, std::string& error) {
    std::size_t plain = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            char32_t c = 0;
            if (!decodeUtf8(text, at, c)) {
                error = "is not valid UTF-8";
                return false;
            }
            if (!isXmlChar(c)) {
                error = forbidden(c);
                return false;
            }
            // decodeUtf8() has already moved `at`; the sequence stays in the pending stretch and
            // is copied with it.
            continue;
        }
        const char* entity = nullptr;
        if (byte == '&') {
            entity = "&amp;";
        } else if (byte == '<') {
            entity = "&lt;";
        } else if (byte == '>') {
            entity = "&gt;";
        } else if (byte == '\r') {
            // A reader turns a written carriage return into a line feed; the reference survives.
            entity = "&#13;";
        } else if (byte < 0x20 && !isXmlChar(byte)) {
            // XML 1.0 forbids these characters as references too, so there is no way to escape
            // them.
            error = forbidden(byte);
            return false;
        }
        if (entity != nullptr) {
            // Copies what came before the escaped character; `plain` then skips that character, as
            // the entity has taken its place.
            out.append(text.substr(plain, at - plain));
            out += entity;
            plain = at + 1;
        }
        ++at;
    }
    out.append(text.substr(plain));
    return true;
}

}  // namespace engine::io::xml
