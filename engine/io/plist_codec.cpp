#include "engine/io/plist_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/core/float_chars.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine::io {

namespace {

constexpr const char* kDoctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// parse_ws_pcdata_single keeps a string made only of spaces, and leaving out parse_eol keeps a
// carriage return inside a string as written. pugixml never reads a DTD and leaves references to
// entities a document declares as plain text.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;

std::string describeNode(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// The element's character data: all of its text and CDATA children joined.
std::string_view nodeText(const pugi::xml_node& node, std::string& scratch) {
    pugi::xml_node child = node.first_child();
    if (!child) {
        return {};
    }
    if (!child.next_sibling() && (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)) {
        return child.value();
    }
    scratch.clear();
    for (; child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            scratch += child.value();
        }
    }
    return scratch;
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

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
    std::string scratch;
    if (name == "string" || name == "data") {
        // data stays the text as written: callers never hand the game binary blobs.
        value = PlistValue(std::string(nodeText(node, scratch)));
        return true;
    }
    if (name == "integer") {
        std::int32_t number = 0;
        if (!parseInteger(nodeText(node, scratch), number)) {
            return false;
        }
        value = PlistValue(number);
        return true;
    }
    if (name == "real") {
        float number = 0;
        if (!parseReal(nodeText(node, scratch), number)) {
            return false;
        }
        value = PlistValue(number);
        return true;
    }
    if (name == "date") {
        PlistDate date;
        if (!parsePlistDate(trim(nodeText(node, scratch)), date)) {
            return false;
        }
        value = PlistValue(date);
        return true;
    }
    if (name == "true" || name == "false") {
        value = PlistValue(name == "true");
        return true;
    }
    Log::error("Attempted to load a value from a non value type node: " + describeNode(node) + ", " +
               std::string(name));
    return false;
}

// Documents are written straight to text: building a DOM first would double the work of every save.
class PlistWriter {
public:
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
            element(depth + 1, "key", entry->first);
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
                element(depth, "string", *value.get<std::string>());
                return true;
            case PlistKind::Int16:
                number(depth, "integer", *value.get<std::int16_t>());
                return true;
            case PlistKind::Int32:
                number(depth, "integer", *value.get<std::int32_t>());
                return true;
            case PlistKind::Int64:
                number(depth, "integer", *value.get<std::int64_t>());
                return true;
            case PlistKind::Float:
                number(depth, "real", *value.get<float>());
                return true;
            case PlistKind::Double:
                number(depth, "real", *value.get<double>());
                return true;
            case PlistKind::Bool:
                indent(depth);
                m_out += *value.get<bool>() ? "<true />\n" : "<false />\n";
                return true;
            case PlistKind::Date:
                element(depth, "date", formatPlistDate(*value.get<PlistDate>()));
                return true;
            case PlistKind::Hashtable:
                return dict(*value.get<Hashtable>(), depth, parent);
            case PlistKind::List:
                return list(*value.get<ArrayList>(), depth);
        }
        return false;
    }

private:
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

    void element(int depth, std::string_view name, std::string_view text) {
        indent(depth);
        m_out += '<';
        m_out += name;
        m_out += '>';
        escaped(text);
        m_out += "</";
        m_out += name;
        m_out += ">\n";
    }

    template <class Number>
    void number(int depth, std::string_view name, Number n) {
        char buffer[64];
        auto result = engine::toChars(buffer, buffer + sizeof buffer, n);
        element(depth, name, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }

    // Markup characters become entities; control characters other than tab, line feed and carriage
    // return become character references so they read back unchanged.
    void escaped(std::string_view text) {
        static constexpr std::array<bool, 256> kSpecial = [] {
            std::array<bool, 256> special{};
            for (int c = 0; c < 0x20; ++c) {
                special[static_cast<std::size_t>(c)] = c != '\t' && c != '\n' && c != '\r';
            }
            special['&'] = special['<'] = special['>'] = true;
            return special;
        }();
        std::size_t plain = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (!kSpecial[c]) {
                continue;
            }
            m_out.append(text.data() + plain, i - plain);
            if (c == '&') {
                m_out += "&amp;";
            } else if (c == '<') {
                m_out += "&lt;";
            } else if (c == '>') {
                m_out += "&gt;";
            } else {
                char reference[8];
                const int length =
                    std::snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(c));
                m_out.append(reference, static_cast<std::size_t>(length));
            }
            plain = i + 1;
        }
        m_out.append(text.data() + plain, text.size() - plain);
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
    if (old.kind() != value.kind()) {
        Log::warning("Value type mismatch for overlapping key (will replace old value with new one): " + key +
                     ", " + std::string(plistKindName(old.kind())) + ", " +
                     std::string(plistKindName(value.kind())));
        old = std::move(value);
        return true;
    }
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

// `where` is empty for the text form and the path for the file form of the messages.
bool parseDocument(std::string_view text, Hashtable& table, std::string_view where) {
    if (!table) {
        table = std::make_shared<PlistTable>();
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        Log::error("Failed to read plist XML: " + std::string(result.description()) + " at offset " +
                   std::to_string(result.offset) + (where.empty() ? "" : " in ") + std::string(where));
        return false;
    }
    pugi::xml_node plist = doc.last_child();
    if (plist.type() != pugi::node_element || std::strcmp(plist.name(), "plist") != 0) {
        Log::error("plist file missing <plist> nodes." + std::string(where.empty() ? "" : " ") +
                   std::string(where));
        return false;
    }
    const std::string_view version = plist.attribute("version").value();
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
    return writeDocument(table, text, path.string()) && atomicWrite(path, text);
}

bool PlistCodec::write(const Hashtable& table, std::string& out) {
    return writeDocument(table, out, {});
}

bool PlistCodec::readDict(const pugi::xml_node& node, Hashtable& table) {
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
    std::string scratch;
    for (pugi::xml_node keyNode = nextElement(node.first_child()); keyNode;) {
        pugi::xml_node valueNode = nextElement(keyNode.next_sibling());
        if (!valueNode) {
            break;
        }
        if (std::strcmp(keyNode.name(), "key") != 0) {
            Log::error("The plist being loaded may be corrupt.");
            return false;
        }
        const std::string key(nodeText(keyNode, scratch));
        PlistValue value;
        if (!readValue(valueNode, value)) {
            Log::error("Did not load plist value correctly for key in node: " + key + ", " +
                       valueNode.name());
            return false;
        }
        if (!addKeyValueToDict(table, key, std::move(value))) {
            Log::error("Failed to add key value to dict when loading plist from dict");
            return false;
        }
        keyNode = nextElement(valueNode.next_sibling());
    }
    return true;
}

bool PlistCodec::readArray(const pugi::xml_node& node, ArrayList& list) {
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
        if (!readValue(child, value)) {
            return false;
        }
        list->push_back(std::move(value));
    }
    return true;
}

bool PlistCodec::readValue(const pugi::xml_node& node, PlistValue& value) {
    if (!node) {
        Log::error("Attempted to load a null plist value node.");
        return false;
    }
    const std::string_view name = node.name();
    if (name == "dict") {
        Hashtable table = std::make_shared<PlistTable>();
        if (!readDict(node, table)) {
            return false;
        }
        value = PlistValue(std::move(table));
        return true;
    }
    if (name == "array") {
        ArrayList list = std::make_shared<PlistArray>();
        if (!readArray(node, list)) {
            return false;
        }
        value = PlistValue(std::move(list));
        return true;
    }
    return readScalar(node, name, value);
}

bool PlistCodec::addKeyValueToDict(const Hashtable& table, std::string_view key, PlistValue value) {
    return addEntry(table, std::string(key), std::move(value));
}

}  // namespace engine::io
