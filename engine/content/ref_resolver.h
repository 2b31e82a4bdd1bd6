#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::content {

/// Turns object paths into objects and back, for reference fields. A path names an object from the
/// top of what is being read or written: "/Root/Child" is the child "Child" of the root "Root".
/// Reference fields to components add the component's type: "/Root/Child:Button".
class RefResolver {
public:
    virtual ~RefResolver() = default;
    /// The object at a path ("/Root/Child"), nullptr when there is none.
    virtual GameObject* findObject(std::string_view path) const = 0;
    /// The path of an object; empty when the object is outside what this resolver covers.
    virtual std::string pathOf(const GameObject& object) const = 0;
};

}  // namespace engine::content
