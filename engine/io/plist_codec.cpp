#include "engine/io/plist_codec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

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
    auto result = std::from_chars(text.data(), end, out);
    if (result.ec == std::errc::result_out_of_range && result.ptr == end) {
        // A number beyond float range (a double that was saved) becomes infinity or zero.
        double wide = 0;
        result = std::from_chars(text.data(), end, wide);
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

void appendText(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node element = parent.append_child(name);
    element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

template <class Number>
void appendNumber(pugi::xml_node parent, const char* name, Number number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    appendText(parent, name, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

struct StringWriter : pugi::xml_writer {
    explicit StringWriter(std::string& target) : out(target) {}
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
    std::string& out;
};

// Builds the whole document; `where` names the destination in the failure message.
bool buildDocument(const Hashtable& table, pugi::xml_document& doc, std::string_view where) {
    if (!table) {
        Log::error("Passed a null plist hashtable to SavePlistToFile.");
        return false;
    }
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype).set_value(kDoctype);
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    if (!PlistCodec::writeDict(plist, table)) {
        Log::error("Failed to save plist data to root dict node: " + std::string(where));
        return false;
    }
    return true;
}

std::string serialize(const pugi::xml_document& doc) {
    std::string out;
    StringWriter writer(out);
    doc.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out;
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
    pugi::xml_document doc;
    if (!buildDocument(table, doc, path.string())) {
        return false;
    }
    return atomicWrite(path, serialize(doc));
}

bool PlistCodec::write(const Hashtable& table, std::string& out) {
    pugi::xml_document doc;
    if (!buildDocument(table, doc, {})) {
        return false;
    }
    out = serialize(doc);
    return true;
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

bool PlistCodec::writeDict(pugi::xml_node parent, const Hashtable& table) {
    if (!parent) {
        Log::error("Attempted to save a null plist dict node.");
        return false;
    }
    pugi::xml_node dict = parent.append_child("dict");
    if (!table) {
        Log::warning(std::string("Attemped to save a null dict: ") + parent.name());
        return true;
    }
    // Sorted keys keep saved files stable from one save to the next.
    std::vector<const PlistTable::value_type*> entries;
    entries.reserve(table->size());
    for (const auto& entry : *table) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        appendText(dict, "key", entry->first);
        if (!writeValue(dict, entry->second)) {
            Log::error("Failed to save value to plist node: " + entry->first);
            return false;
        }
    }
    return true;
}

bool PlistCodec::writeValue(pugi::xml_node parent, const PlistValue& value) {
    switch (value.kind()) {
        case PlistKind::None:
            return false;
        case PlistKind::Text:
            appendText(parent, "string", *value.get<std::string>());
            return true;
        case PlistKind::Int16:
            appendNumber(parent, "integer", *value.get<std::int16_t>());
            return true;
        case PlistKind::Int32:
            appendNumber(parent, "integer", *value.get<std::int32_t>());
            return true;
        case PlistKind::Int64:
            appendNumber(parent, "integer", *value.get<std::int64_t>());
            return true;
        case PlistKind::Float:
            appendNumber(parent, "real", *value.get<float>());
            return true;
        case PlistKind::Double:
            appendNumber(parent, "real", *value.get<double>());
            return true;
        case PlistKind::Bool:
            parent.append_child(*value.get<bool>() ? "true" : "false");
            return true;
        case PlistKind::Date:
            appendText(parent, "date", formatPlistDate(*value.get<PlistDate>()));
            return true;
        case PlistKind::Hashtable:
            return writeDict(parent, *value.get<Hashtable>());
        case PlistKind::List: {
            pugi::xml_node array = parent.append_child("array");
            if (const ArrayList& list = *value.get<ArrayList>()) {
                for (const PlistValue& element : *list) {
                    if (!writeValue(array, element)) {
                        return false;
                    }
                }
            }
            return true;
        }
    }
    return false;
}

bool PlistCodec::addKeyValueToDict(const Hashtable& table, std::string_view key, PlistValue value) {
    if (!table || key.empty() || value.isNone()) {
        Log::error("Attempted to AddKeyValueToDict() with null objects.");
        return false;
    }
    auto existing = table->find(key);
    if (existing == table->end()) {
        table->emplace(std::string(key), std::move(value));
        return true;
    }
    PlistValue& old = existing->second;
    if (old.kind() != value.kind()) {
        Log::warning("Value type mismatch for overlapping key (will replace old value with new one): " +
                     std::string(key) + ", " + std::string(plistKindName(old.kind())) + ", " +
                     std::string(plistKindName(value.kind())));
        old = std::move(value);
        return true;
    }
    const Hashtable* oldTable = old.get<Hashtable>();
    const Hashtable* newTable = value.get<Hashtable>();
    if (oldTable && *oldTable && newTable && *newTable) {
        for (auto& [innerKey, innerValue] : **newTable) {
            if (!addKeyValueToDict(*oldTable, innerKey, innerValue)) {
                Log::error("Failed to add key value to dict: " + innerKey);
                return false;
            }
        }
        return true;
    }
    old = std::move(value);
    return true;
}

}  // namespace engine::io
