#pragma once

#include <string>

namespace engine::content {

/// A reference to a template or resource by its path ("Bullet", "Sounds/Shot"). An empty path means
/// no asset. What the path is relative to is up to the field that holds it: template fields name a file
/// of assets/templates without ".json", resource fields a path under assets/Resources.
struct AssetRef {
    std::string path;

    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

}  // namespace engine::content
