#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

/// A loaded (or loading) scene: an ordered list of root objects it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    /// Position in the build order, -1 for scenes outside it.
    int buildIndex() const { return m_buildIndex; }
    /// True once the scene has been entered (its objects are awake) and until it is unloaded.
    bool isLoaded() const { return m_loaded; }

    /// Creates a root object in this scene.
    GameObject& createObject(std::string name = "GameObject");
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return m_roots; }
    /// A root by name, or a descendant by path from a root ("root/child/grandchild").
    GameObject* find(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;

    std::unique_ptr<GameObject> detachRoot(GameObject& root);
    void attachRoot(std::unique_ptr<GameObject> root, int index = -1);

    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
