/*
 * Exercises small helpers that turn game values into text or codes and back, then the ones that
 * need an engine. The first tests are plain calls compared with expected results, fallback values
 * for unknown input included. The last test installs content and audio before loading resources,
 * then runs an internet probe as a routine, which advances through engine frames while its request
 * works on another thread.
 */
#include "game/data/utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/register_audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/texture.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "game/data/constants.h"
#include "game/data/texture2d_extension.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using UpgradeType = Utilities::UpgradeType;

TEST(Utilities, maps_upgrade_parts_to_codes_and_back) {
    const std::pair<UpgradeType, const char*> parts[] = {
        {UpgradeType::Muzzle, "bu"}, {UpgradeType::Ammo, "au"},  {UpgradeType::Body, "su"},
        {UpgradeType::Grip, "pu"},   {UpgradeType::Scope, "sc"}, {UpgradeType::Clip, "cu"},
    };
    for (const auto& [type, code] : parts) {
        EXPECT_EQ(Utilities::getUniqueIdForUpgradeType(type), code);
        EXPECT_EQ(Utilities::getTypeOfUpgradeEnum(code), type) << code;
    }
    // A value outside the six parts has no code, so the optional is empty.
    EXPECT_FALSE(Utilities::getUniqueIdForUpgradeType(static_cast<UpgradeType>(6)).has_value());
    // The way back has no empty result: an unknown code falls back to Muzzle. nv and sp occur
    // among a weapon's saved codes but name no upgrade part.
    for (const char* other : {"nv", "sp", "qr", "BU", ""}) {
        EXPECT_EQ(Utilities::getTypeOfUpgradeEnum(other), UpgradeType::Muzzle) << other;
    }
}

TEST(Utilities, builds_level_keys) {
    EXPECT_EQ(Utilities::GetLevelKeyForRegionTypeAndMissions(0, LevelTypeEnum::MainMissions, 0),
              "0-MainMissions-0");
    EXPECT_EQ(Utilities::GetLevelKeyForRegionTypeAndMissions(1, LevelTypeEnum::SideMissions, 2),
              "1-SideMissions-2");
    // A type value of 5 has no name of its own and falls back to MainMissions.
    EXPECT_EQ(Utilities::GetLevelKeyForRegionTypeAndMissions(12, static_cast<LevelTypeEnum>(5), 30),
              "12-MainMissions-30");
}

// The format picks the layout and cuts the fraction rather than rounding: 125.9 gives 02:05.
// Minutes run past 59, so 3725 seconds read 62:05. Formats without a minutes part drop whole
// minutes, so 65.25 in "00.00" gives 05:25, with a colon before the hundredths. An unknown or
// empty format gives "error".
TEST(Utilities, formats_seconds_as_clock_text) {
    struct Case {
        float seconds;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {125.9f, "#00:00", "02:05"},     {59.5f, "0:00.0", "0:59.5"},    {0.0f, "#00:00", "00:00"},
        {3725.0f, "#00:00", "62:05"},    {65.25f, "0:00.00", "1:05.25"}, {65.125f, "0:00.000", "1:05.125"},
        {65.25f, "#0:00.00", "1:05.25"}, {601.5f, "#0:00.0", "10:01.5"}, {5.125f, "#0:00.000", "0:05.125"},
        {5.0f, "#0:00", "0:05"},         {65.25f, "00.00", "05:25"},     {7.125f, "00.000", "07:125"},
        {7.5f, "00.0", "07:5"},          {7.5f, "#0.0", "7:5"},          {7.125f, "#00.000", "07:125"},
        {61.0f, "mm:ss", "error"},       {61.0f, "", "error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::FloatToTime(c.seconds, c.format), c.expected) << c.seconds << " " << c.format;
    }
}

// The fixed seed makes the draws repeatable. Comparing whole sets catches a text that never comes
// up as well as one that is not listed.
TEST(Constants, success_texts_all_come_up) {
    engine::Random::seed(7);
    std::set<std::string_view> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(Constants::getRandomSuccessString());
    }
    EXPECT_EQ(seen,
              (std::set<std::string_view>{"Great Shooting", "Well Done", "You Saved Us", "Hallelujah"}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(Utilities, loads_packed_pictures_and_sounds_and_probes_the_internet) {
    engine::Engine engine;
    engine::content::installContent(engine, STILLSHOT_ASSETS);
    engine::audio::registerAudioComponents(engine::content::ComponentRegistry::instance());
    auto sound = Utilities::LoadSoundFromResources("Popup_Sounds/Commander_Message_Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_GT(sound->length(), 0.0f);
    EXPECT_EQ(Utilities::LoadSoundFromResources("Popup_Sounds/Nobody"), nullptr);
    EXPECT_EQ(Utilities::LoadImageFromResources("Popup_Pictures/Nobody"), nullptr);
    // Four by two pixels at four bytes each make the 32 bytes.
    engine::content::Texture picture(4, 2, std::vector<std::uint8_t>(32, 255));
    PixelRect whole = Texture2DExtension::GetSpriteCreationRect(picture);
    EXPECT_EQ(whole.origin, glm::vec2(0, 0));
    EXPECT_EQ(whole.size, glm::vec2(4, 2));

    // The probe's address is a setting; a readable local file stands in for a reachable site.
    struct Case {
        std::string address;
        bool connected;
    };
    test_support::TempFolder folder;
    const std::filesystem::path data = folder.path();
    for (const Case& c : {Case{"file://" + std::string(STILLSHOT_ASSETS) + "/StaticData.plist", true},
                          Case{"file:///no/such/place", false}}) {
        engine::sdk::SdkSettings settings;
        settings.connectivityCheckUrl = c.address;
        // Configured anew for each address before the probe starts, so that the probe uses this
        // case's setting.
        engine::sdk::Services::configure(engine::io::Paths(STILLSHOT_ASSETS, data), settings);
        // Empty until the probe reports, which keeps "no answer yet" apart from "not connected".
        std::optional<bool> answer;
        auto& holder = engine.createObject("probe").addComponent<engine::Component>();
        holder.startRoutine(Utilities::checkInternetConnection([&](bool connected) { answer = connected; }));
        // The request runs on a worker thread: give it wall-clock time, not just frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            // Frames advance the routine; the pause after each one gives the worker thread time.
            engine.frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(answer.has_value()) << c.address;
        EXPECT_EQ(*answer, c.connected) << c.address;
    }
    // Services is set up through static calls rather than owned by this test's objects, so it has
    // to be shut down explicitly.
    engine::sdk::Services::shutdown();
}

}  // namespace
}  // namespace game
