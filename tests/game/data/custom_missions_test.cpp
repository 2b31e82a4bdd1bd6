/*
 * Checks which missions of a folder are accepted as custom missions, and that winning one leaves
 * the saved progress alone. The first test reads a fixture folder and sorts its missions into
 * loaded and broken ones. The second installs what was read and then reaches the mission through
 * the data store by its key.
 */
#include "game/data/custom_missions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/plist_codec.h"
#include "game/data/game_data_store.h"
#include "game/data/level_model.h"
#include "tests/game/data/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// Scenes are checked by the host's scene loader; here one scene of the folder has a problem.
std::vector<std::string> sceneCheck(const std::filesystem::path&, const std::string& key) {
    // An empty list means the scene passed; a single problem puts the mission among the broken
    // ones.
    return key == "Bad-Scene" ? std::vector<std::string>{"Bad-Scene.scene.json: /Ground: broken"}
                              : std::vector<std::string>{};
}

TEST(CustomMissions, only_the_missions_that_pass_every_check_are_loaded) {
    const CustomMissionSet set =
        CustomMissions::read(testing::fixture("broken-missions"), sceneCheck, {"0-MainMissions-0"});
    ASSERT_EQ(set.missions.size(), 1u);
    EXPECT_EQ(set.missions[0].key, "Sound-One");
    EXPECT_EQ(set.missions[0].meta->LevelInfo().completeKey, "Sound-One");
    // The store's own regions count from 0, so a negative number cannot coincide with one of them.
    EXPECT_LT(set.missions[0].meta->LevelInfo().regionNumber, 0);
    std::set<std::string> broken;
    for (const BrokenCustomMission& mission : set.broken) {
        broken.insert(mission.key);
    }
    EXPECT_EQ(broken, (std::set<std::string>{"../Outside", "0-MainMissions-0", "Bad-Scene", "Greedy",
                                             "Linked-Out", "No-Scene", "No-Specs", "Unlocker"}));
    EXPECT_TRUE(set.problems.empty());
}

TEST(CustomMissions, a_custom_mission_leaves_the_saved_progress_as_it_was) {
    test_support::TempFolder folder;
    GameDataStore store;
    testing::loadFixtures(store, folder.path());
    CustomMissionSet set = CustomMissions::read(testing::fixture("broken-missions"), sceneCheck, {});
    ASSERT_FALSE(set.missions.empty());
    CustomMissions::install(std::move(set));
    const std::shared_ptr<LevelMeta> custom = store.getLevelForKey("Sound-One");
    ASSERT_NE(custom, nullptr);

    std::string before;
    ASSERT_TRUE(engine::io::PlistCodec::write(store.gameStateTable, before));
    LevelModel won;
    won.status = LevelLockState::Cleared;
    won.levelNumber = "0";
    store.SetMissionTypeLockStatus(*custom, won);
    store.UnlockNextMission(*custom);
    std::string after;
    ASSERT_TRUE(engine::io::PlistCodec::write(store.gameStateTable, after));
    EXPECT_EQ(after, before);
    // The installed set is shared rather than held by this store, so it is emptied for the tests
    // that follow.
    CustomMissions::install({});
}

}  // namespace
}  // namespace game
