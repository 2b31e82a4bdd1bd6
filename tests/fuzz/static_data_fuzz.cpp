// The static game data on any file: the section parsers build what they can read and refuse the
// rest without a fault, and the models they build answer every look-up.
#include <cstdint>
#include <string>

#include "game/data/game_data_store.h"
#include "tests/fuzz/fuzz_folder.h"

using game::GameDataStore;
using game::LevelTypeEnum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_quiet = (fuzz::quietLog(), true);
    (void)s_quiet;
    GameDataStore store;
    store.createModelTables();
    store.parseStaticSections(GameDataStore::readStaticDocument(fuzz::text(data, size)));
    store.isReady = true;
    for (const auto& [key, level] : store.allLevels()) {
        store.getLevelForKey(key);
        level->LevelInfo();
    }
    for (const auto& [key, weapon] : store.allWeapons()) {
        store.getWeaponModelForKey(key);
    }
    for (const auto& [key, car] : store.allCars()) {
        store.getCarModelForKey(key);
    }
    store.getPlayerModel();
    store.getMiscModel();
    for (int region = 0; region < 3; ++region) {
        store.GetTotalNumberOfPlistLevels(LevelTypeEnum::MainMissions, region);
        store.GetTotalNumberOfPlistLevels(LevelTypeEnum::SideMissions, region);
    }
    return 0;
}
