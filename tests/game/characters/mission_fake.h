/*
 * Provides recording versions of the mission and driving links for character tests. The characters
 * reach the installed link, read the state the test has set in its public fields, and leave their
 * reports in other fields for the test to check. Installing hands ownership to the link, so the
 * returned reference is good only until another link, or none, is installed.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/characters/driving_link.h"
#include "game/characters/mission_link.h"

namespace testing_characters {

/// A mission the test controls: its pause flag and rifle damage, and what the characters told it.
class RecordingMission : public game::MissionLink {
public:
    bool paused = false;
    int damage = 10;
    // Success flag and message of each reported ending, in order and with repeats kept, so a test
    // can notice a mission that ends twice.
    std::vector<std::pair<bool, std::string>> endings;
    int headShots = 0;
    int screams = 0;
    int headShotMessages = 0;
    // Holds the last part reported, without owning it; earlier reports are overwritten.
    engine::GameObject* struckPart = nullptr;

    bool isPaused() const override { return paused; }
    void missionEnded(engine::Component&, bool success, const std::string& message) override {
        endings.emplace_back(success, message);
    }
    void countHeadShot() override { ++headShots; }
    const game::LevelMeta* currentLevelMeta() const override { return nullptr; }
    // No level is selected by default; a test that needs one overrides this, as CombatMission
    // does.
    const game::LevelMeta* selectedLevel() const override { return nullptr; }
    int playerCurrentDmg() const override { return damage; }
    void showHeadShotMessage(engine::Component&) override { ++headShotMessages; }
    void showYellowMessageForTime(engine::Component&, const std::string&, const std::string&,
                                  float) override {}
    void setStruckPart(engine::GameObject* part) override { struckPart = part; }
    void playScreamingSound() override { ++screams; }
    void playSfxOneShot(const std::shared_ptr<const engine::audio::AudioClip>&) override {}

    /// Installs a fresh recording mission and returns it; `uninstall` goes back to none.
    static RecordingMission& install() {
        auto mission = std::make_unique<RecordingMission>();
        // The reference is taken before the move, which leaves the pointer null.
        RecordingMission& ref = *mission;
        game::MissionLink::install(std::move(mission));
        return ref;
    }
    static void uninstall() { game::MissionLink::install(nullptr); }
};

/// A driving mission with a car the test places, recording damage and kills.
class RecordingDriving : public game::DrivingLink {
public:
    engine::GameObject* theCar = nullptr;
    // Sum of the damage reported, so separate hits cannot be told apart.
    float damage = 0.0f;
    int kills = 0;

    engine::GameObject* car() const override { return theCar; }
    void damageCar(float amount) override { damage += amount; }
    void aZombieWasKilled() override { ++kills; }

    static RecordingDriving& install() {
        auto driving = std::make_unique<RecordingDriving>();
        RecordingDriving& ref = *driving;
        game::DrivingLink::install(std::move(driving));
        return ref;
    }
    static void uninstall() { game::DrivingLink::install(nullptr); }
};

}  // namespace testing_characters
