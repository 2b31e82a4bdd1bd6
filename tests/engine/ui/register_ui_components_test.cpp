/*
 * Checks that component fields and methods can be reached by name with JSON values. Each test gets
 * its own registry, filled before the test body runs, and builds its elements on the canvas of the
 * base fixture. Values go in through setField or call and are checked through getField, on the
 * component itself or through its events, so a name wired to the wrong member shows up. The last
 * test looks at the registered types instead of live components.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/register_ui_components.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

using nlohmann::json;

class UiRegistry : public testing_ui::UiTest {
protected:
    UiRegistry() { engine::ui::registerUiComponents(registry); }
    engine::content::ComponentRegistry registry;
};

TEST_F(UiRegistry, fields_round_trip_by_name) {
    auto& image = *panel("bar", {400, 300}, {200, 20}).getComponent<engine::ui::Image>();
    // setField answers with an empty string when it took the value and with a message when it
    // refused it.
    EXPECT_EQ(registry.setField(image, "fillAmount", 0.25), "");
    EXPECT_EQ(registry.setField(image, "fillMethod", "Horizontal"), "");
    EXPECT_EQ(registry.setField(image, "sprite", "Popup_Pictures/support"), "");
    EXPECT_EQ(registry.setField(image, "color", json::array({1, 0, 0, 0.5})), "");
    EXPECT_EQ(registry.getField(image, "fillAmount").value, 0.25);
    EXPECT_EQ(registry.getField(image, "fillMethod").value, "Horizontal");
    EXPECT_EQ(registry.getField(image, "sprite").value, "Popup_Pictures/support");
    EXPECT_EQ(image.color(), (engine::Color{1, 0, 0, 0.5f}));
    // An unknown enum name is refused and leaves the value set earlier in place.
    EXPECT_NE(registry.setField(image, "fillMethod", "Spiral"), "");
    EXPECT_EQ(image.fillMethod(), engine::ui::FillMethod::Horizontal);

    engine::GameObject& zoom = panel("zoom", {400, 100}, {200, 20});
    auto& slider = zoom.addComponent<engine::ui::Slider>();
    element("Handle", {0, 0}, {20, 20}, &zoom);
    // A reference is written as the object's path from the root, then a colon and the component
    // type; the handle is created first so that the path leads to something.
    EXPECT_EQ(registry.setField(slider, "handleRect", "/Canvas/zoom/Handle:RectTransform"), "");
    ASSERT_NE(slider.handleRect(), nullptr);
    EXPECT_EQ(slider.handleRect()->gameObject().name(), "Handle");
    EXPECT_EQ(registry.getField(slider, "handleRect").value, "/Canvas/zoom/Handle:RectTransform");
    EXPECT_EQ(registry.setField(slider, "interactable", false), "");
    EXPECT_FALSE(slider.interactable());

    // Parts of one value (a colour block, a padding) change alone; the rest of the value stays.
    EXPECT_EQ(registry.setField(slider, "pressedColor", json::array({0, 1, 0, 1})), "");
    EXPECT_EQ(registry.setField(slider, "colorMultiplier", 2), "");
    // Only the two parts set by name differ from a default block, so equality also shows that the
    // other tints were left alone.
    engine::ui::ColorBlock tints;
    tints.pressedColor = {0, 1, 0, 1};
    tints.colorMultiplier = 2.0f;
    EXPECT_EQ(slider.colors(), tints);
    EXPECT_EQ(registry.getField(slider, "colorMultiplier").value, 2);
    auto& grid = panel("grid", {400, 300}, {200, 200}).addComponent<engine::ui::GridLayoutGroup>();
    EXPECT_EQ(registry.setField(grid, "paddingTop", 8), "");
    EXPECT_EQ(registry.setField(grid, "paddingLeft", 3), "");
    // The order is left, right, top, bottom: setting left to 3 after top to 8 keeps the 8.
    EXPECT_EQ(grid.padding(), (engine::ui::Padding{3, 0, 8, 0}));
    EXPECT_EQ(registry.getField(grid, "paddingTop").value, 8);
}

TEST_F(UiRegistry, fields_change_quietly_and_methods_act_like_the_player) {
    auto& toggle = panel("music", {100, 100}, {50, 50}).addComponent<engine::ui::Toggle>();
    int heard = 0;
    toggle.onValueChanged.add([&](bool) { ++heard; });
    EXPECT_EQ(registry.setField(toggle, "isOn", true), "");
    EXPECT_EQ(heard, 0);
    // The toggle is on by now, so turning it off is a real change and the listener hears it once.
    EXPECT_TRUE(registry.call(toggle, "setIsOn", json::array({false})).ok());
    EXPECT_EQ(heard, 1);

    auto& button = panel("Start Button", {400, 300}, {100, 50}).addComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    EXPECT_EQ(registry.call(button, "click", json::array()).value, true);
    button.setInteractable(false);
    // The returned value tells whether the click was taken: the refused one gives false without an
    // error, and the count stays at 1.
    EXPECT_EQ(registry.call(button, "click", json::array()).value, false);
    EXPECT_EQ(clicks, 1);
    // Methods belong to the component type, not to the object: the button's own RectTransform
    // answers the same name below.
    EXPECT_EQ(registry.call(button, "screenCenter", json::array()).error,
              "Button has no method 'screenCenter'");
    EXPECT_EQ(
        registry.call(*button.getComponent<engine::ui::RectTransform>(), "screenCenter", json::array()).value,
        json::array({400.0, 300.0}));
}

TEST_F(UiRegistry, every_ui_component_is_registered_and_creatable_where_it_is_concrete) {
    for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button", "Toggle",
                             "ToggleGroup", "Slider", "ScrollRect", "GridLayoutGroup", "UiLine", "CutoutMask",
                             "Mask", "RectMask2D", "TouchPad", "Joystick", "MenuScreen"}) {
        const engine::content::ComponentType* type = registry.find(name);
        // Stops the test here, because the next line dereferences the type.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->canCreate()) << name;
    }
    // Graphic is registered as a base for isA checks, but it cannot be created itself.
    EXPECT_FALSE(registry.find("Graphic")->canCreate());
    EXPECT_TRUE(registry.find("Text")->isA(*registry.find("Graphic")));
    EXPECT_TRUE(registry.find("Slider")->isA(*registry.find("Selectable")));
}
