/*
 * Builds each listed screen template, then drives two screen singletons through the component
 * registry by field and method name. A template that is missing, or that logs a warning or worse
 * while it is built, fails the test. The second half writes through the registry and looks at the
 * real object, or calls a method and asks back, so both the names and what they are wired to are
 * checked.
 */
#include "game/gameplay/register_screens_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/content/templates.h"
#include "engine/core/log.h"
#include "game/gameplay/mission_tut_01.h"
#include "game/gameplay/ui_ingame_messages_handler.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

TEST(RegisterScreensComponents, every_screen_template_builds_and_fields_work_by_name) {
    ScreensWorld world;
    // The capture starts once the world has booted, so only messages from building the templates
    // are judged.
    engine::LogCapture log;
    for (const char* name :
         {"InfoPopUp", "MessageBox", "OnScreenMessages", "EnergyPopup", "EnergyPopupInGame", "IngameMessages",
          "MissionSuccessPop", "MissionFailPop", "MissionInterface", "MissionTutorial"}) {
        EXPECT_NE(engine::content::Templates::instantiate(name), nullptr) << name;
    }
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }

    const engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    EXPECT_TRUE(engine::automation::Singletons::isExposed("UIIngameMessagesHandler"));
    EXPECT_TRUE(engine::automation::Singletons::isExposed("MissionTut_01"));
    MissionTut_01& tutorial = *MissionTut_01::Instance();
    // An empty string from setField means the field was set. The name is flat although the value
    // lands inside m_tutorialStatus.
    EXPECT_EQ(registry.setField(tutorial, "zoomButtonPressed", true), "");
    EXPECT_TRUE(tutorial.m_tutorialStatus.zoomButtonPressed);
    EXPECT_EQ(registry.getField(tutorial, "isLookingEnemy").value, false);
    UIIngameMessagesHandler& messages = *UIIngameMessagesHandler::Instance();
    EXPECT_EQ(registry.setField(messages, "moveSpeed", 120.0), "");
    EXPECT_EQ(registry.getField(messages, "moveSpeed").value, 120.0);
    EXPECT_TRUE(
        registry.call(messages, "showYellowMessageForTime", {"CAUTION", "TARGET IS RUNNING AWAY", 5.0}).ok());
    // No frame has run since the call, so the message's time cannot have passed yet.
    EXPECT_EQ(registry.call(messages, "isYellowShowing", nullptr).value, true);
}

}  // namespace
}  // namespace game
