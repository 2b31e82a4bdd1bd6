/*
 * Drives the outline effect by hand through one render cycle, a move of its camera and a disable.
 * The pre-render call prepares two auxiliary cameras with their textures, and the image call turns
 * the results into a material and gives the textures back. The order matters, because the cameras
 * and textures looked at here exist only after the pre-render call.
 */
#include "game/gameplay/wall_vision_outline_effect.h"

#include <gtest/gtest.h>

#include "tests/game/gameplay/shot_world.h"

namespace game::testing {
namespace {

class WallVision : public ShotWorld {};

TEST_F(WallVision, sets_up_both_auxiliary_passes_each_frame_and_drops_them_when_disabled) {
    engine::GameObject& holder = engine->createObject("Scope Camera");
    holder.transform().setPosition(kEye);
    auto& view = holder.addComponent<engine::scene::Camera>();
    view.fieldOfView = 25.0f;
    auto& effect = holder.addComponent<WallVisionOutlineEffect>();
    // The masks carry one bit each, so bit 9 on the silhouette camera and bit 0 on the occluder
    // camera show that the two layers are not mixed up.
    effect.wallVisionLayer = 1u << 9;
    effect.occluderLayer = 1u << 0;
    effect.color = engine::Color::red();

    effect.OnPreRender();
    engine::GameObject* silhouette = effect.silhouetteCamObject();
    ASSERT_NE(silhouette, nullptr);
    ASSERT_NE(effect.occluderCamObject(), nullptr);
    EXPECT_EQ(silhouette->name(), "SilhouetteCamera");
    EXPECT_EQ(effect.occluderCamObject()->name(), "OccluderCamera");
    EXPECT_TRUE(silhouette->hidden());
    const engine::scene::Camera& silhouetteCamera = *effect.silhouettePass().camera;
    // The auxiliary camera stays disabled although its pass is set up; it copies the view and
    // position of the carrying camera but has its own clear background and mask.
    EXPECT_FALSE(silhouetteCamera.enabled());
    EXPECT_EQ(silhouetteCamera.fieldOfView, 25.0f);
    EXPECT_EQ(silhouetteCamera.transform().position(), kEye);
    EXPECT_EQ(silhouetteCamera.backgroundColor, engine::Color::clear());
    EXPECT_EQ(silhouetteCamera.cullingMask, 1u << 9);
    EXPECT_EQ(effect.silhouettePass().replacementShader, "Hidden/Camera-DepthNormalTexture");
    // Depth normals belong to the silhouette pass alone, and the occluder pass below must report
    // false. The effect as a whole still asks for them.
    EXPECT_TRUE(effect.silhouettePass().depthNormals);
    EXPECT_EQ(effect.occluderPass().camera->cullingMask, 1u << 0);
    EXPECT_EQ(effect.occluderPass().replacementShader, effect.occluderShader);
    EXPECT_FALSE(effect.occluderPass().depthNormals);
    EXPECT_TRUE(effect.wantsDepthNormals());
    EXPECT_EQ(effect.silhouetteTexture().width, static_cast<int>(view.pixelWidth()));
    EXPECT_EQ(effect.occluderTexture().height, static_cast<int>(view.pixelHeight()));
    EXPECT_EQ(effect.silhouetteTexture().depthBits, 16);
    EXPECT_TRUE(effect.silhouetteTexture().inUse);

    // This call ends the textures' use: they are in use after the pre-render call and free
    // afterwards. The material still points at the silhouette texture, so the check compares
    // addresses and not contents.
    WallVisionMaterial material = effect.OnRenderImage();
    EXPECT_EQ(material.color, engine::Color::red());
    EXPECT_EQ(material.silhouette, &effect.silhouetteTexture());
    EXPECT_FLOAT_EQ(material.aspect, view.aspect());
    EXPECT_FALSE(effect.silhouetteTexture().inUse);
    EXPECT_FALSE(effect.occluderTexture().inUse);

    // The auxiliary cameras are made once and follow the carrying camera.
    holder.transform().setPosition(kEye + glm::vec3(5, 0, 0));
    effect.OnPreRender();
    EXPECT_EQ(effect.silhouetteCamObject(), silhouette);
    EXPECT_EQ(effect.silhouettePass().camera->transform().position(), kEye + glm::vec3(5, 0, 0));

    // The raw pointer cannot tell whether its object still exists, so a Ref takes over before the
    // disable and turns false once the object is gone. One frame is run before looking. A later
    // pre-render call on the disabled effect must not make the camera again.
    engine::Ref<engine::GameObject> made(silhouette);
    effect.setEnabled(false);
    host->runFrames(1);
    EXPECT_FALSE(made);
    EXPECT_EQ(effect.silhouetteCamObject(), nullptr);
    effect.OnPreRender();
    EXPECT_EQ(effect.silhouetteCamObject(), nullptr);
}

}  // namespace
}  // namespace game::testing
