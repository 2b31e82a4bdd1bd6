/*
 * Parses JSON text without throwing and keeps whole JSON objects in files. A text is scanned for
 * nesting before the parser sees it, and the file reader builds on that parse. Whatever goes wrong
 * on reading, the reader hands back an object, so callers can look up keys without checking the
 * kind first.
 */
#include "engine/sdk/json_files.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine::sdk {

namespace {

// Deep nesting costs stack in a parser and in the value's destruction; count it before parsing.
bool nestsDeeperThan(std::string_view text, int maxDepth) {
    // One pass with a small state machine: brackets inside strings are text and do not count, and
    // an escaped quote does not end a string. With a limit of 2, "[[1]]" passes and "[[[" stops at
    // its third bracket.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

constexpr int kFileDepth = 8;

}  // namespace

std::optional<nlohmann::json> parseUntrustedJson(std::string_view text, int maxDepth, std::string& error) {
    if (nestsDeeperThan(text, maxDepth)) {
        error = fmt::format("nested deeper than {} levels", maxDepth);
        return std::nullopt;
    }
    // The false turns exceptions off; a syntax error then comes back as a discarded value, which
    // the next test catches.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return value;
}

nlohmann::json readJsonObjectFile(const std::filesystem::path& file) {
    if (!io::fileExists(file)) {
        return nlohmann::json::object();
    }
    // This reason stands when the text cannot be read at all; the parse or the object test below
    // replaces it.
    std::string error = "unreadable";
    if (std::optional<std::string> text = io::readText(file)) {
        std::optional<nlohmann::json> value = parseUntrustedJson(*text, kFileDepth, error);
        if (value && value->is_object()) {
            return *value;
        }
        if (value) {
            error = "not a JSON object";
        }
    }
    std::filesystem::path broken = file;
    // += appends to the name itself, so "a.json" becomes "a.json.broken"; /= would make a path
    // below it.
    broken += ".broken";
    // With an error_code a failed rename does not throw.
    std::error_code ignored;
    std::filesystem::rename(file, broken, ignored);
    Log::error(fmt::format("{} cannot be read ({}); it was kept as {} and the services start from nothing",
                           file.string(), error, broken.filename().string()));
    return nlohmann::json::object();
}

bool writeJsonFile(const std::filesystem::path& file, const nlohmann::json& value) {
    // The default handler throws on bytes that are not UTF-8; replace lets the write go on.
    std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return io::atomicWrite(file, text);
}

}  // namespace engine::sdk
