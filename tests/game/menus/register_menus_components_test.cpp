/*
 * Checks that menu components can be reached by name alone, as data or automation would do it. It
 * looks up the registered types, then sets and reads fields and calls operations on two live
 * components, comparing some results with the objects themselves.
 */
#include "game/menus/register_menus_components.h"

#include <gtest/gtest.h>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/menus/message_box.h"
#include "game/menus/scroll_rect_snap_cs.h"
#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

using testing::MenusWorld;

TEST(RegisterMenusComponents, fields_and_operations_work_by_name) {
    // The world's constructor registers the menu components, so it has to exist before the lookups
    // below.
    MenusWorld world;
    const engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    for (const char* name : {"MessageBox", "InfoPopUp", "EnergyConsumedUI", "ScrollRectSnap_CS",
                             "SelectedButtonManager", "CustomButton", "ConfirmWindow", "UICompatibility"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    EXPECT_TRUE(engine::automation::Singletons::isExposed("SelectedButtonManager"));

    MessageBox& box = world.child("Messages").addComponent<MessageBox>();
    EXPECT_EQ(registry.setField(box, "autoHideDelay", 2.5), "");
    EXPECT_EQ(registry.getField(box, "autoHideDelay").value, 2.5);
    // The arguments follow the order of the operation's parameters, and the character is given by
    // its name as text. No frame runs before the next call, so the message is still queued and the
    // count is 1.
    EXPECT_TRUE(registry.call(box, "ShowMessage", {"GIRL", "Hi", "there", "", "", true}).ok());
    EXPECT_EQ(registry.call(box, "queuedMessages", nullptr).value, 1);

    ScrollRectSnap_CS& list = world.child("List").addComponent<ScrollRectSnap_CS>();
    EXPECT_EQ(registry.setField(list, "dragging", true), "");
    EXPECT_TRUE(list.dragging);
    // The drag flag was set by name and seen on the object, so reading false afterwards shows that
    // the named call really reached this component.
    EXPECT_TRUE(registry.call(list, "EndDrag", nullptr).ok());
    EXPECT_EQ(registry.getField(list, "dragging").value, false);
}

}  // namespace
}  // namespace game
