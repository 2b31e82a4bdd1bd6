/*
 * Checks that a FlashingController drives the Highlighter its object already has, with no second
 * one added. The see-through setting arrives at once; the flashing waits for a delay.
 */
#include "game/gameplay/flashing_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/highlighter.h"
#include "tests/game/gameplay/shot_world.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::scene::Highlighter;
using engine::scene::HighlightMode;

class Flashing : public ShotWorld {};

TEST_F(Flashing, starts_after_its_delay_on_the_highlighter_already_there) {
    engine::GameObject& character = engine->createObject("Criminal");
    Highlighter& existing = character.addComponent<Highlighter>();
    auto& flashing = character.addComponent<FlashingController>();
    flashing.setSeeThrough(true);
    EXPECT_TRUE(existing.seeThrough);

    // Together the two runs make 2.6 game seconds, so the delay must end after 2.4 and by 2.6.
    host->runGameSeconds(2.4f);
    EXPECT_EQ(existing.mode, HighlightMode::Off);
    host->runGameSeconds(0.2f);
    EXPECT_EQ(existing.mode, HighlightMode::Flashing);
    EXPECT_EQ(existing.flashingFrom, Color::blue());
    EXPECT_EQ(existing.flashingTo, Color::cyan());
    EXPECT_EQ(existing.flashingFrequency, 2.0f);
    EXPECT_EQ(character.getComponents<Highlighter>().size(), 1u);
}

}  // namespace
}  // namespace game::testing
