#pragma once

namespace engine::content {

/// Base of everything Resources loads. Each kind derives from it and names its kind in
/// `static constexpr std::string_view kKind`, the name its loader is registered under.
class Resource {
public:
    virtual ~Resource() = default;
};

}  // namespace engine::content
