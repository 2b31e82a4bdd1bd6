#pragma once

#include <string>
#include <string_view>

#include "engine/content/ref_resolver.h"

namespace engine::content {

/// Object paths over the engine's loaded scenes: "/Root/Child" from a root of the active scene, or
/// of the scene that survives loads when the active one has no such root.
class SceneRefResolver : public RefResolver {
public:
    /// The one instance, used wherever no other resolver is given.
    static const SceneRefResolver& shared();

    GameObject* findObject(std::string_view path) const override;
    std::string pathOf(const GameObject& object) const override;
};

}  // namespace engine::content
