#pragma once

#include <memory>
#include <string_view>

#include "engine/content/resource.h"
#include "engine/core/engine.h"

namespace engine::content {

/// A template-format file of assets/Resources (car templates by car key, the laser dot): the object
/// built once into a scene that is never entered, copied on instantiate.
class TemplateAsset : public Resource {
public:
    static constexpr std::string_view kKind = "template";

    TemplateAsset(std::unique_ptr<Scene> holder, GameObject& root)
        : m_holder(std::move(holder)), m_root(&root) {}
    const GameObject& root() const { return *m_root; }
    /// A woken copy under `parent` (nullptr: a root of the active scene).
    GameObject& instantiate(Transform* parent = nullptr) const {
        return Engine::current().instantiate(*m_root, parent);
    }

private:
    std::unique_ptr<Scene> m_holder;
    GameObject* m_root;
};

}  // namespace engine::content
