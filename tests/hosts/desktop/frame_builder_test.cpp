/*
 * Builds small scenes in code and checks the draw list a FrameBuilder makes of them: meshes,
 * sprites, lines, ground patches, silhouettes, screen items and the counts in its report. A test
 * sets up objects, usually lets the headless runner advance the engine, then calls build and
 * inspects the result. Tests that call installGameDrawing check the game's own drawing rules, the
 * others the builder's plain behaviour. The service tests add ads and notifications on top of the
 * same fixture. Render settings, the sky palette, the indicators' visibility and the services are
 * static, so whatever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/anim/animation.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/io/paths.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/highlighter.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/target_indicator.h"
#include "engine/sdk/house_ads.h"
#include "engine/sdk/notification_service.h"
#include "engine/sdk/services.h"
#include "engine/sdk/services_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/body_collider.h"
#include "game/characters/zombie_walker.h"
#include "game/gameplay/gun.h"
#include "game/gameplay/wall_vision_outline_effect.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/frame_builder.h"
#include "hosts/desktop/game_drawing.h"
#include "hosts/desktop/null_platform.h"
#include "hosts/desktop/null_renderer.h"
#include "hosts/desktop/sky_palette.h"
#include "tests/support/temp_folder.h"

namespace hosts::desktop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::scene::PrimitiveShape;

// Holds an engine with one main camera, a runner that steps it without a window, and the builder
// under test. Each test gets a new fixture, so objects do not carry over, but static settings
// would.
class FrameBuilding : public ::testing::Test {
protected:
    void SetUp() override {
        // The same size that build() passes on, so the engine's screen and the drawn frame agree.
        engine::Screen::setSize(640, 360);
        GameObject& cam = engine.createObject("Main Camera");
        cam.setTag("MainCamera");
        // Six metres behind the origin and looking along +Z, so that what the tests place near the
        // origin lies ahead of it.
        cam.transform().setPosition({0, 1.5f, -6});
        camera = &cam.addComponent<engine::scene::Camera>();
    }
    // Fog and skybox are static; without the reset one test's night sky would dim the next test's
    // light.
    void TearDown() override { engine::scene::RenderSettings::reset(); }

    // Draws the scene as it stands and does not advance time, so a change made between two calls
    // shows up without running a frame.
    DrawList build() { return frames.build(engine, {640, 360}); }

    /// A character of four body parts, standing at the origin and facing +Z.
    engine::anim::Animation& addCharacter(const std::string& name) {
        GameObject& root = engine.createObject(name);
        auto& animation = root.addComponent<engine::anim::Animation>();
        // Both clips last one second. The death clip clamps, so the body stays down once it has
        // ended, while the walk repeats.
        animation.addClip("walk", 1.0f, engine::anim::WrapMode::Loop);
        animation.addClip("death head back", 1.0f, engine::anim::WrapMode::ClampForever);
        // Nothing plays until a test asks for it, which keeps the character standing upright at
        // first.
        animation.setPlayAutomatically(false);
        auto part = [&](const char* bone, glm::vec3 at) -> GameObject& {
            GameObject& o = engine.createObject(bone);
            // The false makes the part's position count from the character's root instead of
            // keeping its place in the world.
            o.transform().setParent(&root.transform(), false);
            o.transform().setLocalPosition(at);
            return o;
        };
        // The radius of 0.12 matters to the tests: they find the head by its drawn width of 0.24.
        part("criminal_citizen:Head", {0, 1.7f, 0})
            .addComponent<engine::physics::SphereCollider>()
            .setRadius(0.12f);
        part("criminal_citizen:Chest", {0, 1.25f, 0})
            .addComponent<engine::physics::BoxCollider>()
            .setSize({0.4f, 0.5f, 0.25f});
        for (auto [bone, x] :
             {std::pair{"criminal_citizen:LThigh", -0.12f}, std::pair{"criminal_citizen:RThigh", 0.12f}}) {
            auto& leg = part(bone, {x, 0.5f, 0}).addComponent<engine::physics::CapsuleCollider>();
            leg.setRadius(0.08f);
            leg.setHeight(0.9f);
        }
        // A trigger around the character is no body part.
        auto& zone = part("dummy", {0, 1, 0}).addComponent<engine::physics::BoxCollider>();
        zone.setIsTrigger(true);
        zone.setSize(glm::vec3(2.0f));
        return animation;
    }

    /// The centre of the head: the one sphere as wide as the head's collider.
    static glm::vec3 head(const DrawList& list) {
        for (const MeshInstance& m : list.passes.at(0).meshes) {
            // The length of the matrix's first column is the drawn width, here 2 * 0.12 = 0.24,
            // and its fourth column is the position. Another sphere of that width would be
            // mistaken for the head if it came earlier in the list.
            if (m.shape == PrimitiveShape::Sphere &&
                std::abs(glm::length(glm::vec3(m.model[0])) - 0.24f) < 1e-3f) {
                return glm::vec3(m.model[3]);
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the origin is returned.
        ADD_FAILURE() << "no head drawn";
        return glm::vec3(0.0f);
    }

    // Declared before the runner, which is built on it, and therefore destroyed after it.
    engine::Engine engine;
    engine::FixedStepRunner headless{engine, 1.0f / 60.0f};
    engine::scene::Camera* camera = nullptr;
    FrameBuilder frames;
};

TEST_F(FrameBuilding, primitives_sky_light_and_fog_come_from_the_scene) {
    for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Plane, PrimitiveShape::Sphere}) {
        engine.createObject("Thing").addComponent<engine::scene::MeshRenderer>().shape = shape;
    }
    GameObject& hidden = engine.createObject("Off layer");
    hidden.setLayer(5);
    hidden.addComponent<engine::scene::MeshRenderer>();
    // Every layer but number 5, so the fourth renderer is left out and three primitives are
    // counted.
    camera->cullingMask = ~(1u << 5);
    GameObject& sun = engine.createObject("Sun");
    // A quarter turn about x points the light's forward axis, +Z, straight down, hence the
    // direction's y of -1 below.
    sun.transform().setEulerAngles({90, 0, 0});
    sun.addComponent<engine::scene::Light>().intensity = 0.8f;
    engine::scene::RenderSettings::fog = true;
    engine::scene::RenderSettings::skyboxName = "skybox city night";
    headless.runFrames(1);

    DrawList list = build();
    EXPECT_EQ(list.report.cameras, 1);
    EXPECT_EQ(list.report.primitives, 3);
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.passes[0].viewport, glm::ivec4(0, 0, 640, 360));
    EXPECT_TRUE(list.look.fog);
    EXPECT_NEAR(list.look.lightDirection.y, -1.0f, 1e-4f);
    // Under the night sky the sun and the ambient light are dimmed with the sky.
    SkyLook night = *SkyPalette::find("skybox city night");
    EXPECT_EQ(list.report.sky, night.color);
    // The expected value is worked out from the palette's own entry, so the test holds if the
    // night sky's scale is tuned.
    EXPECT_FLOAT_EQ(list.look.lightIntensity, 0.8f * night.lightScale);

    // A sky the palette does not know keeps the scene's own colour and light.
    engine::scene::RenderSettings::skyboxName = "my own sky";
    engine::scene::RenderSettings::skyColor = {0.2f, 0.4f, 0.6f, 1.0f};
    list = build();
    EXPECT_EQ(list.report.sky, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_FLOAT_EQ(list.look.lightIntensity, 0.8f);

    // The game may name skies of its own.
    SkyPalette::set("my own sky", {{0.1f, 0.1f, 0.1f, 1.0f}, 0.5f});
    // The sky's light scale of 0.5 halves the sun: 0.8 * 0.5 = 0.4.
    list = build();
    // The palette is shared by the whole program, so it is put back as soon as the list is built.
    // The list keeps the colours it was made with, and the last check shows that the added sky is
    // forgotten.
    SkyPalette::reset();
    EXPECT_EQ(list.report.sky, (Color{0.1f, 0.1f, 0.1f, 1.0f}));
    EXPECT_FLOAT_EQ(list.look.lightIntensity, 0.4f);
    EXPECT_FALSE(SkyPalette::find("my own sky").has_value());
}

TEST_F(FrameBuilding, characters_are_drawn_from_their_body_parts_and_fall_with_a_death_clip) {
    engine::anim::Animation& citizen = addCharacter("Citizen");
    GameObject& hat = engine.createObject("Hat");
    // The hat hangs from the character's root, not from the head bone, so it must be moved by the
    // fall as a whole and not by following the head.
    hat.transform().setParent(&citizen.transform(), false);
    hat.transform().setLocalPosition({0, 1.9f, 0});
    hat.addComponent<engine::scene::MeshRenderer>().shape = PrimitiveShape::Cylinder;
    headless.runFrames(1);
    DrawList standing = build();
    EXPECT_EQ(standing.report.characters, 1);
    // Head, chest and two thighs; the trigger box is not among them. The hat is counted as a
    // primitive instead.
    EXPECT_EQ(standing.report.characterParts, 4);
    EXPECT_EQ(standing.report.primitives, 1);
    EXPECT_NEAR(head(standing).y, 1.7f, 1e-3f);

    // A walk swings the legs to opposite sides.
    citizen.play("walk");
    // The clip's time is set by hand because no frame runs before the build: a quarter of the way
    // into the one-second walk.
    citizen.state("walk")->setTime(0.25f);
    std::vector<float> legs;
    DrawList walking = build();
    for (const MeshInstance& m : walking.passes[0].meshes) {
        // The legs are drawn as cylinders like the hat, so three are found. The hat comes last in
        // the list and is dropped before the legs are compared.
        if (m.shape == PrimitiveShape::Cylinder) {
            legs.push_back(glm::vec3(m.model[3]).z);
        }
    }
    ASSERT_EQ(legs.size(), 3u);  // two legs and the hat
    legs.pop_back();
    // The product is negative only when one leg is in front of the body and the other behind; the
    // margin asks for more than rounding, such as 0.02 and -0.02.
    EXPECT_LT(legs[0] * legs[1], -1e-4f);

    // Without a rule for it, a clip leaves the body as it stands; the game's own rules can name it.
    citizen.play("death head back");
    // Kept as a copy, because the poser's own rules are emptied on the next line and given back
    // afterwards.
    auto rules = frames.world().poser().clipMotions();
    frames.world().poser().setClipMotions({});
    // Sixty steps of 1/60 s play the whole one-second clip, so the body would be lying down by now
    // if a rule applied.
    headless.runFrames(60);
    EXPECT_NEAR(head(build()).y, 1.7f, 1e-3f);
    frames.world().poser().setClipMotions(rules);
    // No frame runs after the rules return, so the fall shown here comes from posing at build time
    // and not from the simulation.
    DrawList dead = build();
    glm::vec3 fallen = head(dead);
    EXPECT_LT(fallen.y, 0.5f);
    EXPECT_LT(fallen.z, -1.0f);  // backwards, away from where it faced
    // What the character wears goes down with it.
    glm::vec3 hatDrawn(dead.passes[0].meshes.back().model[3]);
    EXPECT_LT(hatDrawn.y, 0.5f);
    EXPECT_LT(hatDrawn.z, -1.0f);
}

TEST_F(FrameBuilding, outlines_show_only_through_a_camera_with_the_outline_switch) {
    GameObject& target = engine.createObject("Target");
    target.addComponent<engine::scene::MeshRenderer>();
    auto& highlighter = target.addComponent<engine::scene::Highlighter>();
    highlighter.constantOn(Color::red());
    highlighter.seeThrough = true;
    engine.createObject("Plain").addComponent<engine::scene::MeshRenderer>();
    addCharacter("Criminal")
        .gameObject()
        .addComponent<engine::scene::Highlighter>()
        .constantOn(Color::yellow());
    headless.runFrames(1);
    // Highlighted objects alone give no outlines; the camera has to carry an OutlineRenderer as
    // well.
    EXPECT_EQ(build().report.outlines, 0);

    auto& outlines = camera->gameObject().addComponent<engine::scene::OutlineRenderer>();
    DrawList list = build();
    // One for the target's single mesh and one for each of the character's four parts.
    EXPECT_EQ(list.report.outlines, 1 + 4);
    // Meshes follow the order in which the objects were created, so the target is first and the
    // plain one second.
    const MeshInstance& first = list.passes[0].meshes[0];
    EXPECT_TRUE(first.outlined);
    EXPECT_TRUE(first.seeThrough);
    EXPECT_EQ(first.outlineColor, Color::red());
    EXPECT_FALSE(list.passes[0].meshes[1].outlined);

    // Switching the component off is enough; it need not be removed from the camera.
    outlines.setEnabled(false);
    EXPECT_EQ(build().report.outlines, 0);
}

TEST_F(FrameBuilding, particles_lines_and_markers_are_counted_as_drawn) {
    GameObject& fx = engine.createObject("Muzzle flash");
    auto& effect = fx.addComponent<engine::effects::ParticleEffect>();
    // One burst and no steady emission keep the particle count down to what the burst gives, and
    // the fixed seed makes it repeatable.
    effect.burstCount = 5;
    effect.emissionRate = 0.0f;
    effect.seed = 3;
    // Stopped and played again once the settings are in place, so that the effect runs with them
    // from its start.
    effect.stop(true);
    effect.play();
    auto& laser = engine.createObject("Laser").addComponent<engine::effects::LineRenderer>();
    laser.positions = {{0, 1, 0}, {0, 1, 5}, {1, 1, 10}};
    laser.startWidth = 0.1f;
    laser.endWidth = 0.02f;
    engine.createObject("Marked").addComponent<engine::scene::TargetIndicator>();
    headless.runFrames(2);

    DrawList list = build();
    // Compared with the effect's own list and not with a fixed number; the next check makes sure
    // that this is not zero against zero.
    EXPECT_EQ(list.report.particles, static_cast<int>(effect.particles().size()));
    EXPECT_GT(list.report.particles, 0);
    EXPECT_EQ(list.passes[0].sprites.size(), effect.particles().size());
    EXPECT_EQ(list.report.lines, 1);
    ASSERT_EQ(list.passes[0].lines.size(), 1u);
    // The line has a width for each point, running from startWidth to endWidth, so the last one is
    // 0.02.
    EXPECT_FLOAT_EQ(list.passes[0].lines[0].widths.back(), 0.02f);
    EXPECT_EQ(list.report.indicators, 1);

    // A switch for all indicators at once, kept in static state. The check between does not end
    // the test on failure, so it is always turned back on.
    engine::scene::TargetIndicator::setAllVisible(false);
    EXPECT_EQ(build().report.indicators, 0);
    engine::scene::TargetIndicator::setAllVisible(true);
}

TEST_F(FrameBuilding, overlays_draw_in_their_layer_and_are_replaced_by_name) {
    int calls = 0;
    frames.overlays().add("reticle", OverlayLayer::OverInterface, [&](OverlayContext& c) {
        ++calls;
        c.painter.rect({{10, 10}, {20, 20}}, Color::green());
    });
    // The same name in another layer takes the first one's place. The two add different amounts to
    // the count: 10 means that only the second ran, and once, while both would give 11.
    frames.overlays().add("reticle", OverlayLayer::OverWorld, [&](OverlayContext& c) {
        calls += 10;
        c.painter.rect({{10, 10}, {20, 20}}, Color::green());
    });
    DrawList list = build();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(list.report.overlays, 1);
    ASSERT_EQ(list.screen.size(), 1u);
    // A filled rectangle is two triangles of three vertices each.
    EXPECT_EQ(std::get<ScreenBatch>(list.screen[0]).vertices.size(), 6u);
    EXPECT_EQ(frames.overlays().names(), std::vector<std::string>{"reticle"});
    EXPECT_TRUE(frames.overlays().remove("reticle"));
    // A second removal finds nothing under that name and says so.
    EXPECT_FALSE(frames.overlays().remove("reticle"));
    EXPECT_EQ(build().report.overlays, 0);
}

TEST_F(FrameBuilding, the_game_marks_body_parts_and_shows_its_wall_vision_layers_through_walls) {
    installGameDrawing(frames);
    engine::anim::Animation& citizen = addCharacter("Citizen");
    int marked = 0;
    // Only the head and chest are marked. Under the game's rules the unmarked thighs are not
    // drawn, which gives two parts where the plain builder draws four.
    for (auto* collider : citizen.gameObject().getComponentsInChildren<engine::physics::Collider>()) {
        if (collider->gameObject().name() == "criminal_citizen:Head" ||
            collider->gameObject().name() == "criminal_citizen:Chest") {
            collider->gameObject().addComponent<game::BodyCollider>();
            ++marked;
        }
    }
    ASSERT_EQ(marked, 2);
    GameObject& seen = engine.createObject("Criminal behind a wall");
    seen.setLayer(8);
    seen.addComponent<engine::scene::MeshRenderer>();
    engine.createObject("Wall").addComponent<engine::scene::MeshRenderer>();
    auto& vision = camera->gameObject().addComponent<game::WallVisionOutlineEffect>();
    // The mask is a bit for each layer, so bit 8 picks the object on layer 8. The wall stays on
    // its own layer and gets no silhouette.
    vision.wallVisionLayer = 1u << 8;
    vision.color = {1, 0, 1, 0.5f};
    headless.runFrames(1);

    DrawList list = build();
    EXPECT_EQ(list.report.characterParts, 2);
    EXPECT_EQ(list.report.silhouettes, 1);
    ASSERT_EQ(list.passes[0].silhouettes.size(), 1u);
    EXPECT_EQ(list.passes[0].silhouettes[0].layer, 8);
    EXPECT_EQ(list.passes[0].silhouettes[0].color, (Color{1, 0, 1, 0.5f}));

    // With the effect off the silhouettes vanish, though the object and its layer are unchanged.
    vision.setEnabled(false);
    EXPECT_EQ(build().report.silhouettes, 0);
}

TEST_F(FrameBuilding, the_game_draws_its_zombies_stooped_and_in_a_skin_of_their_own) {
    installGameDrawing(frames);
    engine::anim::Animation& citizen = addCharacter("Citizen");
    engine::anim::Animation& walker = addCharacter("Walker");
    walker.transform().setPosition({2, 0, 0});
    walker.gameObject().addComponent<game::ZombieWalker>();
    for (engine::anim::Animation* character : {&citizen, &walker}) {
        for (auto* collider : character->gameObject().getComponentsInChildren<engine::physics::Collider>()) {
            // The surrounding trigger box is left unmarked, so it is not offered to the game's
            // rules as a body part.
            if (!collider->isTrigger()) {
                collider->gameObject().addComponent<game::BodyCollider>();
            }
        }
    }
    headless.runFrames(1);
    DrawList list = build();
    ASSERT_EQ(list.report.characters, 2);
    // The heads: the spheres as wide as the heads' colliders, the citizen's at x 0, the zombie's at 2.
    const MeshInstance* heads[2] = {nullptr, nullptr};
    // The pointers refer to meshes inside the list, which must therefore outlive them and not
    // change. The citizen stands at x 0 and the zombie at x 2, so x 1 tells them apart even when
    // the zombie leans.
    for (const MeshInstance& m : list.passes[0].meshes) {
        if (m.shape == PrimitiveShape::Sphere &&
            std::abs(glm::length(glm::vec3(m.model[0])) - 0.24f) < 1e-3f) {
            heads[glm::vec3(m.model[3]).x > 1.0f ? 1 : 0] = &m;
        }
    }
    ASSERT_TRUE(heads[0] != nullptr && heads[1] != nullptr);
    const glm::vec3 citizenHead(heads[0]->model[3]);
    const glm::vec3 zombieHead(heads[1]->model[3]);
    EXPECT_NEAR(citizenHead.z, 0.0f, 1e-3f) << "a citizen stands upright";
    EXPECT_GT(zombieHead.z, 0.25f) << "a zombie stoops forward, the way it faces";
    // Stooping brings the head down as well as forward, by more than five centimetres here.
    EXPECT_LT(zombieHead.y, citizenHead.y - 0.05f);
    const Color& skin = heads[1]->color;
    EXPECT_GT(skin.g, skin.r) << "grey-green, not the living's skin";
    EXPECT_GT(heads[0]->color.r, heads[0]->color.g);
}

TEST_F(FrameBuilding, faces_show_hair_or_headwear_by_the_look_and_eyes_forward) {
    addCharacter("Person");
    CharacterLook look;
    // The look is captured by reference, so changing it below affects the next build without
    // setting the function again.
    frames.world().poser().setLookOf([&look](const GameObject&) { return look; });
    // Builds anew on each call to pick up the current look, and returns copies because the list
    // ends with the call. The chest's centre at 1.25 is 0.45 from the head, beyond the limit of
    // 0.2, so its box is not counted among those of the face.
    auto shapesNearHead = [&](PrimitiveShape shape) {
        std::vector<MeshInstance> out;
        const DrawList list = build();
        for (const MeshInstance& m : list.passes.at(0).meshes) {
            if (m.shape == shape && glm::distance(glm::vec3(m.model[3]), glm::vec3(0, 1.7f, 0)) < 0.2f) {
                out.push_back(m);
            }
        }
        return out;
    };
    const Color hair{0.3f, 0.2f, 0.1f, 1.0f};
    const Color mask{0.05f, 0.05f, 0.06f, 1.0f};
    look.hair = hair;
    std::vector<MeshInstance> spheres = shapesNearHead(PrimitiveShape::Sphere);
    ASSERT_EQ(spheres.size(), 2u) << "the head and its hair";
    EXPECT_TRUE(
        std::any_of(spheres.begin(), spheres.end(), [&](const MeshInstance& m) { return m.color == hair; }));
    // Two eyes on the face: in front of the head's centre, the way the character faces.
    std::vector<MeshInstance> boxes = shapesNearHead(PrimitiveShape::Box);
    ASSERT_EQ(boxes.size(), 2u);
    for (const MeshInstance& eye : boxes) {
        EXPECT_GT(glm::vec3(eye.model[3]).z, 0.04f);
    }

    // The hair is still set in the look; the mask has to hide it.
    look.headwear = Headwear::Mask;
    look.headwearColor = mask;
    spheres = shapesNearHead(PrimitiveShape::Sphere);
    ASSERT_EQ(spheres.size(), 1u) << "no hair shows under a mask";
    EXPECT_EQ(spheres[0].color, mask);
    // The two eyes and one more box for the opening.
    EXPECT_EQ(shapesNearHead(PrimitiveShape::Box).size(), 3u) << "the eyes in the mask's opening";

    look.headwear = Headwear::Hood;
    spheres = shapesNearHead(PrimitiveShape::Sphere);
    ASSERT_EQ(spheres.size(), 2u);
    // Finds the hood by its drawn width, the length of the matrix's first column, since head and
    // hood are both spheres near the same place.
    const auto widest = std::max_element(spheres.begin(), spheres.end(), [](const auto& a, const auto& b) {
        return glm::length(glm::vec3(a.model[0])) < glm::length(glm::vec3(b.model[0]));
    });
    EXPECT_EQ(widest->color, mask) << "the hood is wider than the head";
}

TEST_F(FrameBuilding, the_game_turns_shadow_planes_into_soft_shadows_and_lays_one_under_parked_cars) {
    installGameDrawing(frames);
    GameObject& shadow = engine.createObject("shadow");
    shadow.transform().setLocalScale({0.1f, 1.0f, 0.1f});
    shadow.addComponent<engine::scene::MeshRenderer>().shape = PrimitiveShape::Plane;
    GameObject& car = engine.createObject("Parked Car 1");
    // The height of 0.75 is half the body's 1.5, so the car's underside is at y 0, where its
    // shadow is expected.
    car.transform().setPosition({4, 0.75f, 0});
    car.transform().setLocalScale({2, 1.5f, 4.5f});
    car.addComponent<engine::scene::MeshRenderer>();
    DrawList list = build();
    // One patch replaces the shadow plane and one is added under the car, which is still drawn
    // itself.
    EXPECT_EQ(list.report.patches, 2);
    EXPECT_EQ(list.report.primitives, 1) << "the car's body is drawn, the shadow plane is not";
    const std::vector<GroundPatch>& patches = list.passes.at(0).patches;
    ASSERT_EQ(patches.size(), 2u);
    for (const GroundPatch& p : patches) {
        EXPECT_FALSE(p.light);
        EXPECT_GT(p.color.a, 0.3f);
    }
    // The second patch is the car's, as the car was created after the shadow plane.
    EXPECT_NEAR(patches[1].centre.y, 0.0f, 1e-3f) << "under the car's body, on the ground";
    // The patch's y extent runs along the car, which is 4.5 long and 2 wide.
    EXPECT_GT(patches[1].halfSize.y, patches[1].halfSize.x) << "longer along the car";
}

TEST_F(FrameBuilding, point_lights_throw_pools_of_light_only_at_night) {
    GameObject& lamp = engine.createObject("Lamp Light");
    lamp.transform().setPosition({2, 4, 3});
    auto& light = lamp.addComponent<engine::scene::Light>();
    light.type = engine::scene::LightType::Point;
    light.range = 10.0f;
    // No night sky is set yet, so the lamp throws nothing on the ground, although it is already in
    // the scene.
    EXPECT_EQ(build().report.patches, 0);
    engine::scene::RenderSettings::skyboxName = "skybox city night";
    DrawList night = build();
    ASSERT_EQ(night.passes.at(0).patches.size(), 1u);
    const GroundPatch& pool = night.passes[0].patches[0];
    EXPECT_TRUE(pool.light);
    // The lamp is at (2, 4, 3) and there is no collider below it, so the pool falls back to height
    // zero straight under it.
    EXPECT_EQ(pool.centre, glm::vec3(2, 0, 3)) << "at the lamp's foot without ground under it";
    EXPECT_GT(pool.halfSize.x, 2.0f);
    EXPECT_EQ(night.passes[0].sprites.size(), 1u) << "the lamp's own glow";
}

TEST_F(FrameBuilding, the_rifle_kicks_as_it_fires_and_the_view_jolts_unless_the_shake_is_off) {
    GameObject& rifle = engine.createObject("Rifle");
    // Carried by the camera, so the kick can be measured along the camera's forward direction.
    rifle.transform().setParent(&camera->transform(), false);
    rifle.transform().setLocalPosition({0.3f, -0.3f, 0.6f});
    auto& animation = rifle.addComponent<engine::anim::Animation>();
    animation.addClip("Idle", 2.0f, engine::anim::WrapMode::Loop);
    animation.addClip("Shoot", 0.3f, engine::anim::WrapMode::Once);
    animation.setPlayAutomatically(false);
    auto& gun = rifle.addComponent<game::Gun>();
    gun.NormalCamera = engine::Ref<engine::scene::Camera>(camera);
    GameObject& body = engine.createObject("body");
    body.transform().setParent(&rifle.transform(), false);
    body.addComponent<engine::scene::MeshRenderer>();
    headless.runFrames(30);
    // Where the rifle's body rests before any shot, kept to measure the kick against.
    const glm::mat4 rest = body.transform().localToWorldMatrix();

    for (bool shake : {true, false}) {
        // A builder of its own for each round, since the shake is chosen when the game's drawing
        // is installed.
        FrameBuilder built;
        installGameDrawing(built, FiringShake(shake));
        animation.play("Idle");
        // Clears the shot of the round before. No frame runs in this loop, so that shot would
        // still count as just fired.
        gun.timefire = 0.0f;
        const glm::mat4 calmView = built.build(engine, {640, 360}).passes.at(0).view;
        EXPECT_EQ(calmView, camera->viewMatrix()) << "no shot yet";

        animation.play("Shoot");
        // Puts the shot 0.03 s in the past without running a frame, early enough for both the kick
        // and the jolt to be under way.
        gun.timefire = engine::Time::time() - 0.03f;
        DrawList fired = built.build(engine, {640, 360});
        const MeshInstance* drawn = nullptr;
        for (const MeshInstance& m : fired.passes.at(0).meshes) {
            // Keeps the last mesh that is not exactly at the origin; the rifle's body is near the
            // camera, well away from it.
            drawn = glm::vec3(m.model[3]) != glm::vec3(0.0f) ? &m : drawn;
        }
        ASSERT_NE(drawn, nullptr);
        const glm::vec3 kicked(drawn->model[3]);
        // The dot product is how far the body moved along the view; below -0.03 is more than three
        // centimetres back. It is checked in both rounds, as the rifle kicks with or without the
        // shake.
        EXPECT_LT(glm::dot(kicked - glm::vec3(rest[3]), camera->transform().forward()), -0.03f)
            << "kicked back towards the shooter";
        // One comparison for both rounds: the view differs from the camera's when the shake is on
        // and equals it when off.
        EXPECT_EQ(fired.passes[0].view != camera->viewMatrix(), shake) << "shake " << shake;
    }
}

TEST_F(FrameBuilding, the_game_keeps_distant_blood_large_enough_to_read) {
    installGameDrawing(frames);
    std::vector<engine::effects::ParticleEffect*> effects;
    // Both effects get the same place and size, so only the name can make the difference. The
    // blood comes first, which the check on the sprites relies on.
    for (const char* name : {"BloodSpray", "Muzzle smoke"}) {
        GameObject& fx = engine.createObject(name);
        fx.transform().setPosition({0, 1.5f, 150});
        auto& effect = fx.addComponent<engine::effects::ParticleEffect>();
        effect.burstCount = 3;
        effect.emissionRate = 0.0f;
        effect.startSize = 0.05f;
        effect.stop(true);
        effect.play();
        effects.push_back(&effect);
    }
    headless.runFrames(1);
    DrawList list = build();
    // The loop below splits the sprites by index, so their number must be that of the two effects
    // together.
    ASSERT_EQ(list.passes.at(0).sprites.size(),
              effects[0]->particles().size() + effects[1]->particles().size());
    for (std::size_t i = 0; i < list.passes[0].sprites.size(); ++i) {
        // Sprites follow the order of the effects, so the indices below the first effect's count
        // are blood. The limit of 0.4 is eight times the starting size of 0.05, which smoke stays
        // under.
        const bool blood = i < effects[0]->particles().size();
        // 150 m away a blood drop is half a metre across, smoke keeps its own size.
        EXPECT_EQ(list.passes[0].sprites[i].size > 0.4f, blood) << i;
    }
}

// Adds the ad and notification services to the frame-building fixture, with a temporary folder for
// their files.
class ServiceCards : public FrameBuilding {
protected:
    void SetUp() override {
        FrameBuilding::SetUp();
        engine::sdk::SdkSettings settings;
        // Ads load without delay and run for 30 seconds. The ad test plays less than one second,
        // so its ad cannot end by itself and must be closed by the pointer.
        settings.ads.loadSeconds = 0.0f;
        settings.ads.interstitialSeconds = 30.0f;
        engine::sdk::Services::configure(engine::io::Paths(STILLSHOT_ASSETS, folder), settings);
        engine.addSystem(std::make_unique<engine::sdk::ServicesSystem>());
    }
    void TearDown() override {
        // The services are static and outlive the engine of one test unless they are shut down;
        // they go before the base fixture is taken apart, the reverse of SetUp.
        engine::sdk::Services::shutdown();
        FrameBuilding::TearDown();
    }
    test_support::TempFolder temp;
    const std::filesystem::path folder = temp.path();
};

TEST_F(ServiceCards, an_ad_on_screen_is_a_card_that_takes_the_pointers_until_closed) {
    GameObject& canvasObject = engine.createObject("Canvas");
    canvasObject.addComponent<engine::ui::RectTransform>();
    // One canvas unit is one pixel, so the button, 320 by 180 from the lower left corner, sits in
    // the middle of the 640 by 360 screen.
    canvasObject.addComponent<engine::ui::Canvas>().setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    GameObject& fire = engine.createObject("Fire Button");
    fire.transform().setParent(&canvasObject.transform(), false);
    auto& rect = fire.addComponent<engine::ui::RectTransform>();
    rect.setAnchors({0, 0}, {0, 0});
    rect.setAnchoredPosition({320, 180});
    fire.addComponent<engine::ui::Image>();
    int clicks = 0;
    fire.addComponent<engine::ui::Button>().onClick.add([&] { ++clicks; });

    auto renderer = std::make_unique<NullRenderer>();
    // Taken before the renderer is moved into the host, to read its frame count at the end.
    NullRenderer& drawn = *renderer;
    DesktopHost host(engine, std::make_unique<NullPlatform>(glm::ivec2(640, 360)), std::move(renderer));
    host.setFixedStep(1.0f / 60.0f);
    // A cast to a reference throws if the configured service is of another type, which ends the
    // test there.
    auto& ads = dynamic_cast<engine::sdk::HouseAds&>(engine::sdk::Services::ads());
    ads.initialize([] {});
    host.runFrames(40);
    std::unique_ptr<engine::sdk::Ad> ad = ads.createAd(engine::sdk::AdKind::Interstitial, "unit");
    bool closed = false;
    ad->events.closed = [&] { closed = true; };
    ad->load({});
    host.runFrames(2);
    ad->show();
    host.runFrames(1);
    EXPECT_EQ(host.lastReport().adCards, 1);

    // The card covers the button: a click there is the card's.
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.pointerId = InputEvent::kFirstFinger;
    down.position = {320, 180};
    // A copy of the press with the same pointer and place, so the two make up a full click that
    // the button would have counted.
    InputEvent up = down;
    up.kind = InputEvent::Kind::PointerUp;
    host.input().handle(engine, down);
    host.input().handle(engine, up);
    host.runFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(host.lastReport().adCards, 1);

    InputEvent close = down;
    // The place is asked for and not written down, so the test holds if the card's layout changes.
    // The size must be that of the platform's window.
    close.position = ServiceOverlay::closeButton({640, 360}).center();
    // The press alone closes the card; no release is sent.
    host.input().handle(engine, close);
    host.runFrames(2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(host.lastReport().adCards, 0);
    // The sum of all the frames run above: each is rendered once, also while the card is up.
    EXPECT_EQ(drawn.framesRendered(), 40 + 2 + 1 + 2 + 2);
}

TEST_F(ServiceCards, a_delivered_notification_shows_as_a_toast_for_a_few_seconds) {
    engine::sdk::Notification n;
    n.title = "Energy full";
    n.body = "Your energy is full again";
    // Due a second ago, so that the first frame run already delivers it.
    n.deliveryTime = engine::WallClock::utcNow() - std::chrono::seconds(1);
    engine::sdk::Services::notifications().initialize();
    engine::sdk::Services::notifications().schedule(n);
    headless.runFrames(1);
    DrawList list = build();
    EXPECT_EQ(list.report.toasts, 1);
    // Counts the texts whose first run is the title. Other screen items give a null pointer and
    // are passed over.
    auto texts = std::count_if(list.screen.begin(), list.screen.end(), [](const ScreenItem& item) {
        const auto* text = std::get_if<ScreenText>(&item);
        return text != nullptr && text->runs.at(0).text == "Energy full";
    });
    EXPECT_EQ(texts, 1);
    // The toast's time is real time, not game time, so the runner waits in real seconds, half a
    // second past its end.
    headless.runRealSeconds(static_cast<float>(ServiceOverlay::kToastSeconds) + 0.5f);
    EXPECT_EQ(build().report.toasts, 0);
}

}  // namespace
}  // namespace hosts::desktop
