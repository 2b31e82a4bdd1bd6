#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The character rules of XML 1.0 for the property-list codec: which characters a document may hold,
/// how character data is read back from its references, and how text is written so that it reads back.
namespace engine::io::xml {

/// True for the characters XML 1.0 allows: tab, line feed, carriage return, U+0020 to U+D7FF,
/// U+E000 to U+FFFD and U+10000 to U+10FFFF.
bool isXmlChar(char32_t c);

/// The first place where a text stops being XML 1.0 characters, and why.
struct TextFault {
    std::size_t offset;  ///< byte offset of the first bad character
    std::string reason;  ///< "is not valid UTF-8", "holds U+0001, which XML 1.0 does not allow", ...
};

/// Character sets a document may declare; each byte of an ISO-8859-1 document is the character of
/// that number.
enum class Charset { Utf8, Ascii, Latin1 };

/// The charset named by an encoding declaration (letter case does not matter), or nothing when the
/// codec does not read it.
std::optional<Charset> charsetNamed(std::string_view name);

/// The value of the encoding declaration at the start of a document, when it has one.
std::optional<std::string_view> declaredEncoding(std::string_view document);

/// The first fault of a text in the charset: a byte sequence that is not a character of it, or a
/// character XML 1.0 does not allow. Nothing for a clean text.
std::optional<TextFault> findFault(std::string_view text, Charset charset);

/// Appends the character data `raw` to `out` with its references replaced: the five predefined
/// entities and decimal or hexadecimal character references. A reference to an entity of another name
/// stays as written (documents are read without their declarations). A character reference that is
/// malformed or names a character XML 1.0 does not allow (such as &#0;) fails with `error` set.
bool appendDecoded(std::string_view raw, std::string& out, std::string& error);

/// Appends UTF-8 text to `out` as element content: '&', '<' and '>' become entities and a carriage
/// return a character reference, so the text reads back exactly. Text that is not valid UTF-8 or holds a
/// character XML 1.0 does not allow fails with `error` set, and `out` keeps what was appended before.
bool appendEscaped(std::string_view text, std::string& out, std::string& error);

}  // namespace engine::io::xml
