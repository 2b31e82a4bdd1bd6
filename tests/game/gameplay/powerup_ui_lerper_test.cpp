/*
 * Presses a button that carries a PowerupUILerper and samples the tint halfway through the pulse
 * and after its end.
 */
#include "game/gameplay/powerup_ui_lerper.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

TEST(PowerupUILerper, a_press_tints_the_button_to_its_colour_and_back_with_a_small_punch) {
    ScreensWorld world;
    engine::GameObject& object = world.engine.createObject("ButtonSpotter");
    // Inactive while the colour, button and duration are set, so activation sees the finished
    // setup and finds the image, which the test never assigns.
    object.setActive(false);
    auto& image = object.addComponent<engine::ui::Image>();
    auto& button = object.addComponent<engine::ui::Button>();
    auto& pulse = object.addComponent<PowerupUILerper>();
    pulse.colorToTweenTo = engine::Color{0.2f, 0.9f, 0.3f, 1.0f};
    pulse.button = &button;
    pulse.pulseSeconds = 1.0f;
    object.setActive(true);
    EXPECT_EQ(pulse.myTweeningImage.get(), &image) << "its own image";

    button.click();
    // Half of the one-second pulse is the peak of the tint.
    world.host.runGameSeconds(0.5f);
    EXPECT_NEAR(image.color().r, 0.2f, 0.02f);
    EXPECT_NEAR(image.color().g, 0.9f, 0.02f);
    // At 1.1 seconds the pulse is over, so colour and scale must match exactly.
    world.host.runGameSeconds(0.6f);
    EXPECT_EQ(image.color(), engine::Color::white());
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f)) << "the punch settles where it began";
}

}  // namespace
}  // namespace game
