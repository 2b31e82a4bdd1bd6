/*
 * Checks that ConstantHighlighting adds a Highlighter to its own object and turns on a constant
 * cyan outline in the first frame, while see-through passes straight on to that highlighter.
 */
#include "game/gameplay/constant_highlighting.h"

#include <gtest/gtest.h>

#include "engine/scene/highlighter.h"
#include "tests/game/gameplay/shot_world.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::scene::Highlighter;
using engine::scene::HighlightMode;

class ConstantOutline : public ShotWorld {};

TEST_F(ConstantOutline, starts_at_once_on_a_highlighter_it_adds_with_its_see_through) {
    engine::GameObject& character = engine->createObject("Criminal");
    auto& constant = character.addComponent<ConstantHighlighting>();
    constant.setSeeThrough(true);
    // Already there before a frame has run, with the mode still Off: adding and starting are
    // separate steps.
    Highlighter* highlighter = character.getComponent<Highlighter>();
    ASSERT_NE(highlighter, nullptr);
    EXPECT_TRUE(highlighter->seeThrough);
    EXPECT_EQ(highlighter->mode, HighlightMode::Off);

    host->runFrames(1);
    EXPECT_EQ(highlighter->mode, HighlightMode::Constant);
    EXPECT_EQ(highlighter->constantColor, Color::cyan());
    constant.setSeeThrough(false);
    EXPECT_FALSE(highlighter->seeThrough);
    // Neither the start nor the setters may add a second highlighter.
    EXPECT_EQ(character.getComponents<Highlighter>().size(), 1u);
}

}  // namespace
}  // namespace game::testing
