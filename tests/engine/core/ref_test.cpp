/*
 * Checks that a Ref goes empty after its target is destroyed and stays empty. Destruction takes
 * effect at the end of a frame, so each destroy is followed by engine.frame before the check.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {
class Marker : public engine::Component {};
}  // namespace

TEST(Ref, goes_empty_once_its_object_or_component_is_destroyed) {
    Engine engine;
    GameObject& a = engine.createObject("a");
    Marker& marker = a.addComponent<Marker>();
    Ref<GameObject> objectRef(a);
    Ref<Marker> componentRef(marker);
    Ref<engine::Component> baseRef = componentRef;
    EXPECT_EQ(componentRef.get(), &marker);
    EXPECT_EQ(baseRef.get(), &marker);

    // Destroying the component empties both handles to it, also the one typed to the base class,
    // but leaves its object alive.
    engine.destroy(marker);
    engine.frame(0.0f);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(objectRef);

    engine.destroy(a);
    engine.frame(0.0f);
    EXPECT_FALSE(objectRef);
}

TEST(Ref, a_reused_slot_does_not_revive_an_old_handle) {
    Engine engine;
    Ref<GameObject> old(engine.createObject("old"));
    engine.destroy(*old);
    engine.frame(0.0f);
    // Created once the old object is gone, so it may take over its slot; the old handle must not
    // then point at it.
    GameObject& fresh = engine.createObject("fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
    EXPECT_EQ(Ref<GameObject>().get(), nullptr);
}
