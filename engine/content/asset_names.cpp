/*
 * Checks names byte by byte against a short list of allowed characters, so backslashes, colons,
 * control characters and non-ASCII bytes are refused without being listed. Resource paths apply
 * the same list to each segment between slashes and also allow dots.
 */
#include "engine/content/asset_names.h"

namespace engine::content {

namespace {

bool isPlainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ' ';
}

}  // namespace

bool AssetNames::isPlainName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!isPlainChar(c)) {
            return false;
        }
    }
    return true;
}

bool AssetNames::isResourcePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        // Goes from slash to slash: "a/b" gives "a" and "b", while "/a", "a//b" and "a/" each give
        // an empty segment and fail.
        std::size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            // Dots can be let through here because the segments "." and ".." were refused above.
            if (!isPlainChar(c) && c != '.') {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::string AssetNames::refusedSceneName(std::string_view name) {
    return "Scene name '" + std::string(name) +
           "' refused: a scene name has only letters, digits, '-', '_' and spaces";
}

}  // namespace engine::content
