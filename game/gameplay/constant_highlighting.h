#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::scene {
class Highlighter;
}

namespace game {

/// Gives its character a constant outline, drawn while the view camera's outline renderer is on.
/// Adds the highlighter its object lacks.
class ConstantHighlighting : public engine::Component {
public:
    ENGINE_CLONEABLE(ConstantHighlighting)

    engine::Color color = engine::Color::cyan();

    bool seeThrough() const { return m_seeThrough; }
    /// Whether the outline shows through walls; applied to the highlighter at once.
    void setSeeThrough(bool seeThrough);

protected:
    void awake() override;
    void start() override;

private:
    engine::scene::Highlighter& highlighter();

    bool m_seeThrough = false;
    /// Set once awake: before that the component may not be on an object yet (a copy being filled).
    bool m_awoken = false;
};

}  // namespace game
