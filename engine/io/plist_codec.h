#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/io/plist_value.h"

namespace engine::io {

/// Reads and writes XML property lists (version 1.0) to and from hashtables.
///
/// Every failure is written to the engine log and reported by returning false; nothing is thrown.
/// Documents are read without fetching their document type definition and without expanding any
/// entity they declare, so a data file can never make the reader touch other files or the network.
/// A document declared UTF-8, US-ASCII or ISO-8859-1 is read (no declaration: UTF-8); any other
/// encoding, bytes that are not characters of the declared one, characters XML 1.0 forbids (also as
/// references such as &#0;) and dicts and arrays nested deeper than kMaxPlistDepth are refused. What
/// the reader refuses is never written either: such text, an empty key or such nesting fails a save.
class PlistCodec {
public:
    /// Parses a whole document and merges its root dict into `table` (created when null).
    /// On failure `table` keeps the entries added before the fault.
    static bool parse(std::string_view text, Hashtable& table);
    /// Same as parse, reading the document from a file first.
    static bool parseFile(const std::filesystem::path& path, Hashtable& table);

    /// Writes the document holding `table` to `path`, replacing the file atomically: a crash leaves
    /// either the old file or the new one, never a partial one.
    static bool save(const std::filesystem::path& path, const Hashtable& table);
    /// Writes the document holding `table` into `out` (UTF-8).
    static bool write(const Hashtable& table, std::string& out);

    /// Reads a `dict` element into `table` (created when null), merging entries by addKeyValueToDict.
    static bool readDict(const pugi::xml_node& node, Hashtable& table);
    /// Reads an `array` element into `list` (created when null), appending its values.
    static bool readArray(const pugi::xml_node& node, ArrayList& list);
    /// Reads one value element.
    static bool readValue(const pugi::xml_node& node, PlistValue& value);

    /// Adds `key` to `table`: a new key is inserted; an existing one is replaced, except that two
    /// hashtables are merged entry by entry. A change of kind is logged as a warning.
    static bool addKeyValueToDict(const Hashtable& table, std::string_view key, PlistValue value);
};

}  // namespace engine::io
