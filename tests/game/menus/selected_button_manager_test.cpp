/*
 * Checks that the manager takes the event system's current selection as the button to remember,
 * and gives it back once the selection is empty.
 */
#include "game/menus/selected_button_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

using testing::MenusWorld;

TEST(SelectedButtonManager, remembers_a_clicked_button_and_selects_it_again_when_nothing_is) {
    MenusWorld world;
    SelectedButtonManager& manager = world.child("Buttons").addComponent<SelectedButtonManager>();
    engine::ui::Button& missions = world.button("Missions");
    engine::ui::Button& garage = world.button("Garage");
    int garageClicks = 0;
    garage.onClick.add([&garageClicks] { ++garageClicks; });
    engine::ui::EventSystem& events = engine::ui::EventSystem::current();

    events.setSelectedGameObject(&world.child("Label"));
    manager.OnClickedButton();
    EXPECT_FALSE(manager.theCurrentButton) << "only a button is remembered";

    events.setSelectedGameObject(&garage.gameObject());
    manager.OnClickedButton();
    EXPECT_EQ(manager.theCurrentButton.get(), &garage);

    // Missions is selected without calling OnClickedButton, so Garage stays the remembered one and
    // the two outcomes can be told apart.
    missions.select();
    world.host.runFrames(1);
    EXPECT_TRUE(missions.isSelected()) << "a selection is left alone";
    events.setSelectedGameObject(nullptr);
    world.host.runFrames(1);
    EXPECT_TRUE(garage.isSelected());

    // Exactly one click also shows that selecting Garage again did not press it.
    manager.CallCurrentButton();
    EXPECT_EQ(garageClicks, 1);
}

}  // namespace
}  // namespace game
