#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine::scene {
class Highlighter;
}

namespace game {

/// Makes its character's outline flash between two colours, starting a while after it starts.
/// Adds the highlighter its object lacks.
class FlashingController : public engine::Component {
public:
    ENGINE_CLONEABLE(FlashingController)

    engine::Color flashingStartColor = engine::Color::blue();
    engine::Color flashingEndColor = engine::Color::cyan();
    /// Game seconds between the start and the first flash.
    float flashingDelay = 2.5f;
    /// Flashes per second.
    float flashingFrequency = 2.0f;

    bool seeThrough() const { return m_seeThrough; }
    /// Whether the outline shows through walls; applied to the highlighter at once.
    void setSeeThrough(bool seeThrough);

protected:
    void awake() override;
    void start() override;

private:
    engine::scene::Highlighter& highlighter();
    engine::Routine startFlashing();

    bool m_seeThrough = false;
    /// Set once awake: before that the component may not be on an object yet (a copy being filled).
    bool m_awoken = false;
};

}  // namespace game
