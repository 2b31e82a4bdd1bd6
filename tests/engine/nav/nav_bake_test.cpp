/*
 * Checks that a navigation mesh cut ahead of time can stand in for one cut at load. The same yard
 * exists twice, as raw geometry and as a scene, and is baked to bytes, loaded, keyed and written
 * to a file. The key, computed from geometry and settings, ties a bake to what it was cut from: at
 * scene load a matching key lets the stored mesh be used, and any other leads to a fresh cut.
 * Meshes are compared through the path they give across the wall.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/nav_mark.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_system.h"
#include "engine/scene/mesh_renderer.h"
#include "tests/support/temp_folder.h"

using engine::nav::NavBake;
using engine::nav::NavBuildSettings;
using engine::nav::NavGeometry;
using engine::nav::NavigationSystem;
using engine::nav::NavMesh;

namespace {

// The real part comes first, so this is the identity: no rotation.
const glm::quat kUpright(1, 0, 0, 0);

// A 40 x 40 yard with a wall across it that leaves a way round at its east end.
NavGeometry yard(float wallLength = 32.0f) {
    NavGeometry g;
    g.addQuad({0, 0, 0}, {40, 40}, kUpright, true);
    // Centred at x = -4 and 32 long, the wall spans x from -20 to 12, flush with the floor's west
    // edge and 8 short of its east edge at 20.
    g.addBox({-4, 1.5f, 0}, {wallLength, 3, 1}, kUpright, false);
    return g;
}

// Builds the yard as scene objects. The plane is scaled by 4 to cover 40 x 40, and the wall,
// having neither renderer nor collider, gets its size from the transform's scale.
void yardScene(engine::Scene& scene, float wallLength) {
    engine::GameObject& ground = scene.createObject("ground");
    ground.transform().setLocalScale({4, 1, 4});
    ground.addComponent<engine::scene::MeshRenderer>().shape = engine::scene::PrimitiveShape::Plane;
    ground.addComponent<engine::nav::NavMark>();
    engine::GameObject& wall = scene.createObject("wall");
    wall.transform().setPosition({-4, 1.5f, 0});
    wall.transform().setLocalScale({wallLength, 3, 1});
    wall.addComponent<engine::nav::NavMark>().area = engine::nav::NavArea::Obstacle;
    engine::GameObject& walker = scene.createObject("walker");
    walker.transform().setPosition({0, 0, -10});
    walker.addComponent<engine::nav::NavAgent>();
}

std::vector<glm::vec3> crossing(const NavMesh& mesh) {
    // Both points lie at x = 0 on opposite sides of the wall, so the straight line is blocked and
    // the path shows where the wall ends.
    return mesh.findPath({0, 0, -10}, {0, 0, 10});
}

}  // namespace

TEST(NavBake, a_loaded_bake_is_the_mesh_a_fresh_cut_gives) {
    std::string error;
    const std::vector<std::uint8_t> data = NavMesh::bake(yard(), NavBuildSettings{}, error);
    ASSERT_FALSE(data.empty()) << error;
    // Baking the same input twice must give the same bytes, so a bake can be compared byte for
    // byte.
    EXPECT_EQ(NavMesh::bake(yard(), NavBuildSettings{}, error), data);

    NavMesh fresh;
    ASSERT_TRUE(fresh.build(yard(), NavBuildSettings{}, error)) << error;
    NavMesh loaded;
    ASSERT_TRUE(loaded.load(data, error)) << error;
    EXPECT_EQ(loaded.polygonCount(), fresh.polygonCount());
    EXPECT_GE(crossing(loaded).size(), 3u);  // round the wall
    EXPECT_EQ(crossing(loaded), crossing(fresh));
}

TEST(NavBake, data_that_is_not_a_whole_mesh_is_refused) {
    std::string error;
    std::vector<std::uint8_t> data = NavMesh::bake(yard(), NavBuildSettings{}, error);
    NavMesh mesh;
    // Nothing at all, a mere 16 bytes, and a mesh short of its last four bytes: each must be
    // refused and leave the mesh not ready.
    for (std::size_t size : {std::size_t{0}, std::size_t{16}, data.size() - 4}) {
        const std::vector<std::uint8_t> cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(mesh.load(cut, error)) << size;
        EXPECT_EQ(error, "the navigation mesh data is not a whole mesh");
        EXPECT_FALSE(mesh.ready());
    }
    // The length is right this time, so the refusal has to come from the contents.
    data[0] ^= 0xff;  // Detour's magic
    EXPECT_FALSE(mesh.load(data, error));
}

TEST(NavBake, the_key_follows_every_vertex_kind_and_setting) {
    const std::uint64_t key = yard().key(NavBuildSettings{});
    EXPECT_EQ(yard().key(NavBuildSettings{}), key);
    // Has the same corners as yard(); only the wall's walkable flag differs, so a key made from
    // positions alone would not tell them apart.
    NavGeometry walkableWall;
    walkableWall.addQuad({0, 0, 0}, {40, 40}, kUpright, true);
    walkableWall.addBox({-4, 1.5f, 0}, {32, 3, 1}, kUpright, true);
    NavBuildSettings wider;
    wider.agentRadius = 0.5f;
    NavBuildSettings finer;
    finer.regionMinSize = 4;
    // Each variant changes a single thing: the wall by a tenth of a unit, its kind, the agent
    // radius, or the smallest region size.
    EXPECT_NE(yard(31.9f).key(NavBuildSettings{}), key);
    EXPECT_NE(walkableWall.key(NavBuildSettings{}), key);
    EXPECT_NE(yard().key(wider), key);
    EXPECT_NE(yard().key(finer), key);
}

TEST(NavBake, a_file_reads_back_as_written_and_a_damaged_one_not_at_all) {
    test_support::TempFolder folder;
    const std::filesystem::path file = folder.path() / "Yard.navmesh";
    std::string error;
    const NavBake bake{yard().key(NavBuildSettings{}), NavMesh::bake(yard(), NavBuildSettings{}, error)};
    // A file that isn't there gives no value, the same answer as a damaged one.
    EXPECT_FALSE(NavBake::read(file).has_value());
    ASSERT_TRUE(bake.write(file));
    EXPECT_EQ(NavBake::read(file), bake);

    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto rewrite = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    std::string flipped = bytes;
    // Flips one bit in the middle and keeps the length, so neither a size check nor a look at the
    // file's start would notice.
    flipped[bytes.size() / 2] ^= 1;
    // Besides the flipped bit: the last byte missing, only the first 20 bytes left, and the first
    // four bytes replaced at unchanged length.
    for (const std::string& damaged :
         {flipped, bytes.substr(0, bytes.size() - 1), bytes.substr(0, 20), "NOPE" + bytes.substr(4)}) {
        rewrite(damaged);
        EXPECT_FALSE(NavBake::read(file).has_value()) << damaged.size();
    }
}

TEST(NavBake, a_scene_takes_its_mesh_from_a_current_bake_and_cuts_it_afresh_otherwise) {
    test_support::TempFolder folder;
    engine::Engine engine;
    NavigationSystem& nav = engine.system<NavigationSystem>();
    nav.bakeFolder = folder.path();
    float wallLength = 32.0f;
    auto source = std::make_shared<engine::CodeSceneSource>();
    // Captures wallLength by reference, so each load builds the wall with the value of that
    // moment. The change further down relies on this.
    source->add("Yard", [&wallLength](engine::Scene& scene) { yardScene(scene, wallLength); });
    engine.addSceneSource(source);

    ASSERT_TRUE(engine.loadScene("Yard"));
    EXPECT_FALSE(nav.meshFromBake());  // nothing baked yet
    const std::vector<glm::vec3> freshPath = crossing(nav.mesh());

    // A separate copy of the scene, built by the same function outside the engine. Its geometry
    // must match what the engine collects on loading, or the keys would differ and the bake would
    // go unused.
    engine::Scene scene("Yard", -1);
    yardScene(scene, wallLength);
    const NavGeometry geometry = NavigationSystem::geometryOf({&scene});
    std::string error;
    // Uses the system's own settings, as they are part of the key, and the file name the system
    // derives from the scene's name.
    ASSERT_TRUE((NavBake{geometry.key(nav.settings), NavMesh::bake(geometry, nav.settings, error)})
                    .write(NavigationSystem::bakeFile(folder.path(), "Yard")));
    ASSERT_TRUE(engine.loadScene("Yard"));
    EXPECT_TRUE(nav.meshFromBake());
    EXPECT_EQ(crossing(nav.mesh()), freshPath);
    engine::nav::NavAgent* agent = engine.find("walker")->getComponent<engine::nav::NavAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->setDestination({0, 0, 10}));
    engine::FixedStepRunner host(engine, 1.0f / 30.0f);
    // Walking to the goal shows that agents work on a loaded mesh, not just path queries.
    EXPECT_TRUE(host.runUntil([&] { return !agent->hasPath(); }, 30.0f));

    // The scene changed since the bake: its own mesh is cut, with the wall where it now stands.
    wallLength = 20.0f;
    // The bake is still on disk under the same name, but its key belongs to the 32-unit wall and
    // no longer matches.
    ASSERT_TRUE(engine.loadScene("Yard"));
    EXPECT_FALSE(nav.meshFromBake());
    EXPECT_NE(crossing(nav.mesh()), freshPath);
}
