// The player's saved state on any file, read against the shipped static data: every read the game
// makes of it answers without a fault, every change it makes is saved, and the saved file reads back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "game/data/game_data_store.h"
#include "game/data/utilities.h"
#include "game/data/weapon_state.h"
#include "tests/fuzz/fuzz_folder.h"

using game::GameDataStore;
using game::LevelLockState;
using game::LevelTypeEnum;

namespace {

// Parses the static data on the first call only; each input then copies the finished store instead
// of reading the file again. Without the shipped file no input would mean anything, so a failed
// read aborts.
const GameDataStore& shippedData() {
    static const GameDataStore s_store = [] {
        fuzz::quietLog();
        GameDataStore store;
        const auto text = engine::io::readText(std::filesystem::path(STILLSHOT_ASSETS) / "StaticData.plist");
        if (!text) {
            std::abort();
        }
        store.createModelTables();
        store.parseStaticSections(GameDataStore::readStaticDocument(*text));
        store.isReady = true;
        return store;
    }();
    return s_store;
}

// Calls the store's getters and drops the results: the check is that each call returns, whatever
// the state table holds. It runs on the parsed input and again on the saved file.
void readEverything(GameDataStore& store) {
    store.GetCurrentGold();
    store.GetCurrentMoney();
    store.GetCurrentEnergy();
    store.GetCurrentXp();
    store.getEnergyTimer();
    store.GetEquippedWeapnKey();
    store.GetEquippedCarKey();
    store.GetPowerupValue("spotter");
    for (const auto& [key, weapon] : store.allWeapons()) {
        store.IsWeaponBought(key);
        game::WeaponState state(store);
        state.initWeaponStateWithKey(key);
        // Casts 0 to 5 to the upgrade type, so each weapon is asked for six parts.
        for (int part = 0; part < 6; ++part) {
            state.getDummyUpgradedStats(static_cast<game::Utilities::UpgradeType>(part));
        }
        state.getMaxUpgradedStats();
    }
    for (const auto& [key, car] : store.allCars()) {
        store.IsCarBought(key);
    }
    for (const auto& [key, level] : store.allLevels()) {
        store.GetLevelModelForLevelMeta(*level);
        store.IsLevelStatusEqualTo(key, LevelLockState::Unlocked);
    }
    // Three regions, two mission types and three lock states make 18 list queries, beside 6 for
    // the highest unlocked mission.
    for (int region = 0; region < 3; ++region) {
        for (LevelTypeEnum type : {LevelTypeEnum::MainMissions, LevelTypeEnum::SideMissions}) {
            store.GetHighestUnlockedMissionModelForRegionAndType(region, type);
            for (LevelLockState state :
                 {LevelLockState::Locked, LevelLockState::Unlocked, LevelLockState::Cleared}) {
                store.GetAllLevelsForRegionAndMissionTypeAndState(region, type, state);
            }
        }
    }
}

}  // namespace

// Takes one input through parse, read, change, save and read again. An abort marks a state that
// could not be saved or a saved file that does not parse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameDataStore store = shippedData();
    // Each input starts with a new table, so no state carries over from the copied store or an
    // earlier input.
    store.gameStateTable = engine::io::makeHashtable();
    const std::filesystem::path file = fuzz::scratchFolder() / "state" / GameDataStore::gameStateFileName;
    fuzz::writeFile(file, fuzz::text(data, size));
    // The path has to be set before the changes below, since they write to this file, replacing
    // the input's bytes.
    store.setGameStatePath(file);
    store.parseGameState(fuzz::text(data, size));
    readEverything(store);

    // The changes a mission and the shops make, each of which writes the file.
    const auto first = store.allLevels().begin();
    if (first != store.allLevels().end()) {
        game::LevelModel model;
        model.status = LevelLockState::Cleared;
        store.SetMissionTypeLockStatus(*first->second, model);
        store.UnlockNextMission(*first->second);
    }
    // The loop only fetches the first weapon, if there is one, and leaves after a single upgrade.
    for (const auto& [key, weapon] : store.allWeapons()) {
        game::WeaponState state(store);
        state.initWeaponStateWithKey(key);
        state.setUpgradeState(game::Utilities::UpgradeType::Scope);
        state.saveUpgradeState();
        break;
    }
    store.SetCurrentMoney(store.GetCurrentMoney() + 1);
    store.SetPowerupValue("spotter", 2);
    store.GetCarHealth("fuzzCar");
    if (!store.SaveGameState()) {
        std::abort();
    }
    // Parses what is on disk, not the table in memory, so the written form itself is tested.
    engine::io::Hashtable saved;
    if (!engine::io::PlistCodec::parseFile(file, saved)) {
        std::abort();
    }
    // The second store takes the saved table directly, without parseGameState, and must answer the
    // same reads.
    GameDataStore reread = shippedData();
    reread.gameStateTable = saved;
    readEverything(reread);
    return 0;
}
