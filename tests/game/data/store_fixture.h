#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "game/data/game_data_store.h"

namespace game::testing {

inline std::filesystem::path fixture(std::string_view name) {
    return std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures" / name;
}

/// Loads the small fixture data into the store, saving to `folder`, and marks it ready.
inline void loadFixtures(GameDataStore& store, const std::filesystem::path& folder) {
    store.setGameStatePath(folder / GameDataStore::gameStateFileName);
    store.parseGameState(engine::io::readText(fixture("GameStateData.plist")).value());
    store.createModelTables();
    store.parseStaticSections(
        GameDataStore::readStaticDocument(engine::io::readText(fixture("StaticData.plist")).value()));
    // Set last, so the store is marked ready only after both documents have been parsed.
    store.isReady = true;
}

}  // namespace game::testing
