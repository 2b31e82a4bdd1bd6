#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

/// A pulse on a power-up button: its image tints to a colour and back while it gives a small punch.
class PowerupUILerper : public engine::Component {
public:
    /// The image that pulses; the object's own when not set.
    engine::Ref<engine::ui::Image> myTweeningImage;
    engine::Color colorToTweenTo = engine::Color::white();
    /// The button whose presses pulse the image, when set.
    engine::Ref<engine::ui::Button> button;
    /// Seconds of the pulse a press gives.
    float pulseSeconds = 1.0f;

    /// Tints to the colour over half the time and back to white over the other half, punching the
    /// image's scale meanwhile.
    void doTweenForSeconds(float seconds);

protected:
    void awake() override;
};

}  // namespace game
