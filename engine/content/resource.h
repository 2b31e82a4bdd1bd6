#pragma once

#include <string>
#include <string_view>

namespace engine::content {

/// Base of everything Resources loads. Each kind derives from it and names its kind in
/// `static constexpr std::string_view kKind`, the name its loader is registered under.
class Resource {
public:
    virtual ~Resource() = default;

    /// The resource path it was first loaded by ("InGame Sounds/hit"); empty for one made otherwise.
    /// Fields holding a resource are written back as this path.
    const std::string& resourcePath() const { return m_resourcePath; }

private:
    friend class Resources;

    std::string m_resourcePath;
};

}  // namespace engine::content
