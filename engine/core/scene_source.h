#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Scene;

/// Where scene content comes from: code builders now, scene files later. A source fills a fresh scene;
/// when it fails, the scene is thrown away and the current one stays.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool has(const std::string& name) const = 0;
    /// Fills the scene; on failure returns false with a message in `error`.
    virtual bool build(const std::string& name, Scene& scene, std::string& error) = 0;
};

/// Scenes built by functions registered under a name.
class CodeSceneSource : public SceneSource {
public:
    using Builder = std::function<void(Scene&)>;
    void add(std::string name, Builder builder) { m_builders[std::move(name)] = std::move(builder); }
    bool has(const std::string& name) const override { return m_builders.count(name) != 0; }
    bool build(const std::string& name, Scene& scene, std::string& error) override;

private:
    std::map<std::string, Builder> m_builders;
};

}  // namespace engine
