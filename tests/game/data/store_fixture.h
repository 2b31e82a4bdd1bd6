/*
 * Shared set-up for tests that need files on disk or a filled GameDataStore. A test creates a
 * TempFolder, passes its path to loadFixtures and then works on a store whose saves go to that
 * folder, away from the fixture files.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "game/data/game_data_store.h"

namespace game::testing {

/// A temporary folder named after the running test, removed afterwards.
class TempFolder {
public:
    // Must be constructed inside a running test, because current_test_info() is null elsewhere.
    // Clearing the folder first removes what an interrupted run may have left behind.
    TempFolder() {
        m_path = std::filesystem::temp_directory_path() /
                 ("stillshot-data-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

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
