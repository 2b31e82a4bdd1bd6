#pragma once

#include <string>
#include <string_view>

namespace engine::content {

/// The rules for names that data files hand to the loaders, so that no name can reach a file outside
/// the assets folder.
class AssetNames {
public:
    /// A scene or template name: letters, digits, '-', '_' and spaces, nothing else, not empty.
    static bool isPlainName(std::string_view name);
    /// A resource path: plain names (dots allowed inside) joined by '/', never "." or "..", never
    /// starting with '/', never empty.
    static bool isResourcePath(std::string_view path);
    /// The text logged for a refused scene name.
    static std::string refusedSceneName(std::string_view name);
};

}  // namespace engine::content
