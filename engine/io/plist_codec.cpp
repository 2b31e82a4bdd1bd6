#include "engine/io/plist_codec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/core/float_chars.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/xml_text.h"

namespace engine::io {

namespace {

constexpr const char* kDoctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Every text node is kept, also one made only of white space, so the text of a string is exactly its
// character data when comments or CDATA sections sit inside it; the readers skip the text between
// elements themselves. References are replaced by appendText rather than by pugixml, which would
// end a string at "&#0;" and let through characters XML 1.0 forbids. pugixml never reads a DTD.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_escapes;

std::string describeNode(const pugi::xml_node& node) {
    // Raw format prints the node with its children and adds no indentation or line breaks, which
    // suits a log message.
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Appends raw character data with its references replaced; a forbidden reference is logged.
bool appendText(std::string_view raw, std::string& out) {
    std::string error;
    if (!xml::appendDecoded(raw, out, error)) {
        Log::error("The plist " + error);
        return false;
    }
    return true;
}

// The element's character data: all of its text and CDATA children joined, in `out`.
bool nodeText(const pugi::xml_node& node, std::string& out) {
    out.clear();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata) {
            if (!appendText(child.value(), out)) {
                return false;
            }
        } else if (child.type() == pugi::node_cdata) {
            out += child.value();
        }
    }
    return true;
}

bool isContainer(const pugi::xml_node& node) {
    return node.type() == pugi::node_element &&
           (std::strcmp(node.name(), "dict") == 0 || std::strcmp(node.name(), "array") == 0);
}

// Whether dicts and arrays nest deeper than the codec reads, counting `top` itself. Walked without
// recursion, since the point is to refuse a document before the recursive readers see it.
bool nestsTooDeep(const pugi::xml_node& top) {
    int depth = 0;
    pugi::xml_node node = top;
    while (node) {
        if (isContainer(node) && ++depth > kMaxPlistDepth) {
            return true;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climb out of every finished element, then on to the next sibling.
        while (node != top && !node.next_sibling()) {
            depth -= isContainer(node) ? 1 : 0;
            node = node.parent();
        }
        if (node == top) {
            break;
        }
        depth -= isContainer(node) ? 1 : 0;
        node = node.next_sibling();
    }
    return false;
}

bool refuseDeepNesting(const pugi::xml_node& node) {
    if (!nestsTooDeep(node)) {
        return false;
    }
    Log::error("The plist nests dicts and arrays deeper than " + std::to_string(kMaxPlistDepth) + " levels.");
    return true;
}

// For a tab, a space, 42 and a line feed, first is 2 and the last kept index is 3, so substr(2, 2)
// yields 42. Text made up of blanks gives an empty view.
std::string_view trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars knows no leading plus and stops quietly at the first character it can't use, so the
// plus is removed first and the end pointer is compared: 12abc is refused. So is 2147483648, one
// past the 32-bit range.
bool parseInteger(std::string_view text, std::int32_t& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc{} && result.ptr == end && !text.empty();
}

bool parseReal(std::string_view text, float& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto result = engine::fromChars(text.data(), end, out);
    if (result.ec == std::errc::result_out_of_range && result.ptr == end) {
        // A number beyond float range (a double that was saved) becomes infinity or zero.
        double wide = 0;
        result = engine::fromChars(text.data(), end, wide);
        out = static_cast<float>(wide);
    }
    return result.ec == std::errc{} && result.ptr == end && !text.empty();
}

bool readScalar(const pugi::xml_node& node, std::string_view name, PlistValue& value) {
    if (name == "true" || name == "false") {
        value = PlistValue(name == "true");
        return true;
    }
    const bool known =
        name == "string" || name == "data" || name == "integer" || name == "real" || name == "date";
    if (!known) {
        Log::error("Attempted to load a value from a non value type node: " + describeNode(node) + ", " +
                   std::string(name));
        return false;
    }
    std::string text;
    if (!nodeText(node, text)) {
        return false;
    }
    if (name == "string" || name == "data") {
        // data stays the text as written: callers never hand the game binary blobs.
        value = PlistValue(std::move(text));
        return true;
    }
    if (name == "integer") {
        std::int32_t number = 0;
        if (!parseInteger(text, number)) {
            return false;
        }
        value = PlistValue(number);
        return true;
    }
    if (name == "real") {
        float number = 0;
        if (!parseReal(text, number)) {
            return false;
        }
        value = PlistValue(number);
        return true;
    }
    PlistDate date;
    if (!parsePlistDate(trim(text), date)) {
        return false;
    }
    value = PlistValue(date);
    return true;
}

// Documents are written straight to text: building a DOM first would double the work of every save.
// Nothing is written that the reader refuses: an empty key, text that is not valid UTF-8 or holds a
// character XML 1.0 forbids, or nesting deeper than the reader takes all make the write fail.
class PlistWriter {
public:
    // Keeps a reference, so the string must outlive the writer. The calls go begin, dict for the
    // root, end; depth counts the tabs before a line.
    explicit PlistWriter(std::string& out) : m_out(out) {}

    void begin() {
        m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + std::string(kDoctype) +
                 ">\n<plist version=\"1.0\">\n";
    }
    void end() { m_out += "</plist>\n"; }

    // A null table is written as an empty dict, with a warning naming where it sits.
    bool dict(const Hashtable& table, int depth, std::string_view parent) {
        if (!table) {
            Log::warning("Attemped to save a null dict: " + std::string(parent));
            indent(depth);
            m_out += "<dict />\n";
            return true;
        }
        if (table->empty()) {
            indent(depth);
            m_out += "<dict />\n";
            return true;
        }
        indent(depth);
        m_out += "<dict>\n";
        // Sorted keys keep saved files stable from one save to the next.
        std::vector<const PlistTable::value_type*> entries;
        entries.reserve(table->size());
        for (const auto& entry : *table) {
            entries.push_back(&entry);
        }
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            if (entry->first.empty()) {
                Log::error("Attempted to save a dict entry with an empty key.");
                return false;
            }
            if (!element(depth + 1, "key", entry->first)) {
                return false;
            }
            if (!value(entry->second, depth + 1, "dict")) {
                Log::error("Failed to save value to plist node: " + entry->first);
                return false;
            }
        }
        indent(depth);
        m_out += "</dict>\n";
        return true;
    }

    bool value(const PlistValue& value, int depth, std::string_view parent) {
        switch (value.kind()) {
            case PlistKind::None:
                return false;
            case PlistKind::Text:
                return element(depth, "string", *value.get<std::string>());
            case PlistKind::Int16:
                return number(depth, "integer", *value.get<std::int16_t>());
            case PlistKind::Int32:
                return number(depth, "integer", *value.get<std::int32_t>());
            case PlistKind::Int64:
                return number(depth, "integer", *value.get<std::int64_t>());
            case PlistKind::Float:
                return number(depth, "real", *value.get<float>());
            case PlistKind::Double:
                return number(depth, "real", *value.get<double>());
            case PlistKind::Bool:
                indent(depth);
                m_out += *value.get<bool>() ? "<true />\n" : "<false />\n";
                return true;
            case PlistKind::Date:
                return element(depth, "date", formatPlistDate(*value.get<PlistDate>()));
            case PlistKind::Hashtable:
                return dict(*value.get<Hashtable>(), depth, parent);
            case PlistKind::List:
                return list(*value.get<ArrayList>(), depth);
        }
        return false;
    }

private:
    // A null list is written just like an empty one, without a warning. A failing element isn't
    // named here; the dict holding the list logs its key.
    bool list(const ArrayList& list, int depth) {
        indent(depth);
        if (!list || list->empty()) {
            m_out += "<array />\n";
            return true;
        }
        m_out += "<array>\n";
        for (const PlistValue& element : *list) {
            if (!value(element, depth + 1, "array")) {
                return false;
            }
        }
        indent(depth);
        m_out += "</array>\n";
        return true;
    }

    void indent(int depth) { m_out.append(static_cast<std::size_t>(depth), '\t'); }

    bool element(int depth, std::string_view name, std::string_view text) {
        indent(depth);
        m_out += '<';
        m_out += name;
        m_out += '>';
        std::string error;
        if (!xml::appendEscaped(text, m_out, error)) {
            Log::error("Attempted to save a " + std::string(name == "key" ? "key" : "text") + " that " +
                       error + ".");
            return false;
        }
        m_out += "</";
        m_out += name;
        m_out += ">\n";
        return true;
    }

    template <class Number>
    bool number(int depth, std::string_view name, Number n) {
        char buffer[64];
        auto result = engine::toChars(buffer, buffer + sizeof buffer, n);
        return element(depth, name, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }

    std::string& m_out;
};

// Writes the whole document; `where` names the destination in the failure message.
bool writeDocument(const Hashtable& table, std::string& out, std::string_view where) {
    if (!table) {
        Log::error("Passed a null plist hashtable to SavePlistToFile.");
        return false;
    }
    out.clear();
    if (nestsDeeperThan(PlistValue(table), kMaxPlistDepth)) {
        Log::error("Attempted to save a plist nesting dicts and arrays deeper than " +
                   std::to_string(kMaxPlistDepth) + " levels" + (where.empty() ? "" : ": ") +
                   std::string(where));
        return false;
    }
    PlistWriter writer(out);
    writer.begin();
    if (!writer.dict(table, 1, "plist")) {
        Log::error("Failed to save plist data to root dict node: " + std::string(where));
        out.clear();
        return false;
    }
    writer.end();
    return true;
}

// The merge rule behind addKeyValueToDict; takes the key by value so a reader's key is moved, not copied.
bool addEntry(const Hashtable& table, std::string key, PlistValue value) {
    // An empty key is refused, so a document with an empty key element fails to load.
    if (!table || key.empty() || value.isNone()) {
        Log::error("Attempted to AddKeyValueToDict() with null objects.");
        return false;
    }
    // try_emplace leaves key and value untouched when the key is already there.
    auto [existing, inserted] = table->try_emplace(std::move(key), std::move(value));
    if (inserted) {
        return true;
    }
    PlistValue& old = existing->second;
    // Kinds are compared exactly, so an Int16 replaced by an Int32 also triggers the warning. It
    // is logged before the move, as the message needs both kinds.
    if (old.kind() != value.kind()) {
        Log::warning("Value type mismatch for overlapping key (will replace old value with new one): " + key +
                     ", " + std::string(plistKindName(old.kind())) + ", " +
                     std::string(plistKindName(value.kind())));
        old = std::move(value);
        return true;
    }
    // Two tables are merged into the old one in place, by the same rule at each level: x=1, z=5
    // joined by x=2, y=3 becomes x=2, y=3, z=5. Entries merged before a failure stay. If either
    // table is null, the new value simply replaces the old one.
    const Hashtable* oldTable = old.get<Hashtable>();
    const Hashtable* newTable = value.get<Hashtable>();
    if (oldTable && *oldTable && newTable && *newTable) {
        for (auto& [innerKey, innerValue] : **newTable) {
            if (!addEntry(*oldTable, innerKey, innerValue)) {
                Log::error("Failed to add key value to dict: " + innerKey);
                return false;
            }
        }
        return true;
    }
    old = std::move(value);
    return true;
}

// The node readers behind readDict, readArray and readValue, once the nesting has been checked.
bool readValueNode(const pugi::xml_node& node, PlistValue& value);

bool readDictNode(const pugi::xml_node& node, Hashtable& table) {
    if (!node) {
        Log::error("Attempted to load a null plist dict node.");
        return false;
    }
    if (node.type() != pugi::node_element || std::strcmp(node.name(), "dict") != 0) {
        Log::error("Attempted to load an dict from a non-array node type: " + describeNode(node) + ", " +
                   node.name());
        return false;
    }
    if (!table) {
        table = std::make_shared<PlistTable>();
    }
    // Children come in pairs, a key and then its value; text between them is layout.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) {
            n = n.next_sibling();
        }
        return n;
    };
    for (pugi::xml_node keyNode = nextElement(node.first_child()); keyNode;) {
        pugi::xml_node valueNode = nextElement(keyNode.next_sibling());
        if (!valueNode) {
            break;
        }
        if (std::strcmp(keyNode.name(), "key") != 0) {
            Log::error("The plist being loaded may be corrupt.");
            return false;
        }
        std::string key;
        if (!nodeText(keyNode, key)) {
            return false;
        }
        PlistValue value;
        if (!readValueNode(valueNode, value)) {
            Log::error("Did not load plist value correctly for key in node: " + key + ", " +
                       valueNode.name());
            return false;
        }
        if (!addEntry(table, std::move(key), std::move(value))) {
            Log::error("Failed to add key value to dict when loading plist from dict");
            return false;
        }
        keyNode = nextElement(valueNode.next_sibling());
    }
    return true;
}

bool readArrayNode(const pugi::xml_node& node, ArrayList& list) {
    if (!node) {
        Log::error("Attempted to load a null plist array node.");
        return false;
    }
    if (node.type() != pugi::node_element || std::strcmp(node.name(), "array") != 0) {
        Log::error("Attempted to load an array from a non-array node type: " + describeNode(node) + ", " +
                   node.name());
        return false;
    }
    if (!list) {
        list = std::make_shared<PlistArray>();
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        PlistValue value;
        if (!readValueNode(child, value)) {
            return false;
        }
        list->push_back(std::move(value));
    }
    return true;
}

bool readValueNode(const pugi::xml_node& node, PlistValue& value) {
    if (!node) {
        Log::error("Attempted to load a null plist value node.");
        return false;
    }
    const std::string_view name = node.name();
    if (name == "dict") {
        Hashtable table = std::make_shared<PlistTable>();
        if (!readDictNode(node, table)) {
            return false;
        }
        value = PlistValue(std::move(table));
        return true;
    }
    if (name == "array") {
        ArrayList list = std::make_shared<PlistArray>();
        if (!readArrayNode(node, list)) {
            return false;
        }
        value = PlistValue(std::move(list));
        return true;
    }
    return readScalar(node, name, value);
}

// `where` is empty for the text form and the path for the file form of the messages.
bool parseDocument(std::string_view text, Hashtable& table, std::string_view where) {
    if (!table) {
        table = std::make_shared<PlistTable>();
    }
    const std::string in = where.empty() ? std::string() : " in " + std::string(where);
    xml::Charset charset = xml::Charset::Utf8;
    if (const std::optional<std::string_view> declared = xml::declaredEncoding(text)) {
        const std::optional<xml::Charset> named = xml::charsetNamed(*declared);
        if (!named) {
            Log::error("This plist's encoding is not supported: " + std::string(*declared) +
                       ". Supported encodings: UTF-8, US-ASCII, ISO-8859-1" + in);
            return false;
        }
        charset = *named;
    }
    // Checked on the raw document: references are checked as they are replaced, and every other
    // character XML forbids would otherwise reach the game, or be written back, as it was read.
    if (const std::optional<xml::TextFault> fault = xml::findFault(text, charset)) {
        Log::error("The plist " + fault->reason + " at offset " + std::to_string(fault->offset) + in);
        return false;
    }
    pugi::xml_document doc;
    // pugixml turns an ISO-8859-1 document into UTF-8 as it reads it, so the game only sees UTF-8.
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), kParseOptions,
                        charset == xml::Charset::Latin1 ? pugi::encoding_latin1 : pugi::encoding_utf8);
    if (!result) {
        Log::error("Failed to read plist XML: " + std::string(result.description()) + " at offset " +
                   std::to_string(result.offset) + in);
        return false;
    }
    pugi::xml_node plist = doc.last_child();
    if (plist.type() != pugi::node_element || std::strcmp(plist.name(), "plist") != 0) {
        Log::error("plist file missing <plist> nodes." + std::string(where.empty() ? "" : " ") +
                   std::string(where));
        return false;
    }
    std::string version;
    if (!appendText(plist.attribute("version").value(), version)) {
        return false;
    }
    if (version != "1.0") {
        Log::error("This is an unsupported plist version: " + std::string(version) +
                   ". Required version:a 1.0");
        return false;
    }
    pugi::xml_node root =
        plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        Log::error("Missing root dict from plist file: " + std::string(where));
        return false;
    }
    return PlistCodec::readDict(root, table);
}

}  // namespace

bool PlistCodec::parse(std::string_view text, Hashtable& table) {
    return parseDocument(text, table, {});
}

bool PlistCodec::parseFile(const std::filesystem::path& path, Hashtable& table) {
    if (!fileExists(path)) {
        Log::error("File doesn't exist: " + path.string());
        return false;
    }
    std::optional<std::string> text = readText(path);
    if (!text) {
        return false;
    }
    return parseDocument(*text, table, path.string());
}

bool PlistCodec::save(const std::filesystem::path& path, const Hashtable& table) {
    std::string text;
    // The short circuit matters: if the document can't be built, atomicWrite isn't called and the
    // existing file stays as it was.
    return writeDocument(table, text, path.string()) && atomicWrite(path, text);
}

bool PlistCodec::write(const Hashtable& table, std::string& out) {
    return writeDocument(table, out, {});
}

bool PlistCodec::readDict(const pugi::xml_node& node, Hashtable& table) {
    return !refuseDeepNesting(node) && readDictNode(node, table);
}

bool PlistCodec::readArray(const pugi::xml_node& node, ArrayList& list) {
    return !refuseDeepNesting(node) && readArrayNode(node, list);
}

bool PlistCodec::readValue(const pugi::xml_node& node, PlistValue& value) {
    return !refuseDeepNesting(node) && readValueNode(node, value);
}

bool PlistCodec::addKeyValueToDict(const Hashtable& table, std::string_view key, PlistValue value) {
    return addEntry(table, std::string(key), std::move(value));
}

}  // namespace engine::io
