/*
 * Follows the global data handler from its creation until its data is ready, with asset and data
 * folders inside one temporary folder. Each test sets the paths before it first asks for the
 * instance, because creating it already looks at the saved state. The rest of the loading is
 * spread over frames, which the tests run by hand.
 */
#include "game/data/global_data_handler.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/web_request.h"
#include "tests/game/data/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

constexpr float kFrame = 1.0f / 60.0f;

class GlobalDataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets.path());
        for (const char* name : {"GameStateData.plist", "StaticData.plist"}) {
            fs::copy_file(testing::fixture(name), assets.path() / name);
        }
    }

    void usePaths(const std::string& assetDir) {
        GlobalDataHandler::usePaths(engine::io::Paths(assetDir, data));
    }

    // Runs frames until the condition holds; web requests finish on a worker thread, so allow real time.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        // The frame limit turns a condition that never comes true into a failed check instead of a
        // hang. 2000 frames are about 33 s of game time, enough for the five-second wait. Real
        // time is spent only while a request is under way.
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            engine.frame(kFrame);
            if (engine::io::WebRequest::inFlight() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return condition();
    }

    TempFolder assets;
    // Built from the folder above it, so it must be declared after it. The directory is not
    // created here: the first test leaves that to the handler, and tests that plant files create
    // it themselves.
    fs::path data = assets.path() / "data";
    engine::Engine engine;
};

TEST_F(GlobalDataHandlerTest, loads_over_frames_and_announces_once_five_seconds_after_ready) {
    usePaths(assets.path().string());
    GlobalDataHandler* handler = GlobalDataHandler::Instance();
    int notified = 0;
    handler->myDelegate.add([&] { ++notified; });

    EXPECT_EQ(handler->gameObject().name(), "GlobalDataHandler");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::io::readText(data / "GameStateData.plist"),
              engine::io::readText(assets.path() / "GameStateData.plist"))
        << "the initial state is copied byte for byte";
    EXPECT_EQ(handler->GetCurrentMoney(), 1000);
    // With a plain path the saved state is there as soon as the instance is, but the models are
    // not, so the money can be read while a weapon look-up still gives null.
    EXPECT_FLOAT_EQ(handler->loadingBarValue, 0.75f);
    EXPECT_FALSE(handler->isReady);
    EXPECT_EQ(handler->getWeaponModelForKey("M24"), nullptr);

    // Five section parsers of one frame each, then one more frame.
    int frames = 0;
    while (!handler->isReady && frames < 10) {
        engine.frame(kFrame);
        ++frames;
    }
    // Five parser frames and one more make 6; the limit of 10 above only keeps the loop from
    // running on.
    EXPECT_EQ(frames, 6);
    EXPECT_NE(handler->getWeaponModelForKey("M24"), nullptr);
    EXPECT_NE(handler->getLevelForKey("1-SideMissions-2"), nullptr);
    EXPECT_NE(handler->getCarModelForKey("coupe"), nullptr);
    EXPECT_EQ(notified, 0);

    const float readyAt = engine::Time::time();
    ASSERT_TRUE(runUntil([&] { return notified > 0; }));
    EXPECT_NEAR(engine::Time::time() - readyAt, 5.0f, 2 * kFrame);
    EXPECT_FLOAT_EQ(handler->loadingBarValue, 1.0f);
    // 400 frames are about 6.7 s, longer than the first wait, so an announcement repeated every
    // five seconds would show.
    for (int i = 0; i < 400; ++i) {
        engine.frame(kFrame);
    }
    EXPECT_EQ(notified, 1);
}

TEST_F(GlobalDataHandlerTest, an_existing_saved_state_is_read_and_never_replaced) {
    fs::create_directories(data);
    // The 77 differs from the 1000 of the initial state, and the compact text would reveal a file
    // that was merely written anew.
    ASSERT_TRUE(engine::io::writeText(
        data / "GameStateData.plist",
        "<plist version=\"1.0\"><dict><key>money</key><integer>77</integer></dict></plist>"));
    usePaths(assets.path().string());
    GlobalDataHandler* handler = GlobalDataHandler::Instance();
    EXPECT_EQ(handler->GetCurrentMoney(), 77);
    EXPECT_EQ(engine::io::readText(data / "GameStateData.plist"),
              "<plist version=\"1.0\"><dict><key>money</key><integer>77</integer></dict></plist>");
}

TEST_F(GlobalDataHandlerTest, removes_the_temporaries_of_interrupted_saves_at_start) {
    fs::create_directories(data);
    // Left by this very process: none of its writes can be under way while it starts.
    const std::string leftover = ".GameStateData.plist." + std::to_string(::getpid()) + ".4.tmp";
    ASSERT_TRUE(engine::io::writeText(data / leftover, "<plist"));
    // Ends in ".tmp" as well but is not named after a save, so the cleaning must leave it alone.
    ASSERT_TRUE(engine::io::writeText(data / "notes.tmp", "kept"));
    usePaths(assets.path().string());
    GlobalDataHandler::Instance();
    EXPECT_FALSE(fs::exists(data / leftover));
    EXPECT_TRUE(fs::exists(data / "notes.tmp"));
    EXPECT_TRUE(fs::exists(data / "GameStateData.plist"));
}

TEST_F(GlobalDataHandlerTest, an_asset_location_with_a_scheme_is_fetched_by_web_request) {
    // The scheme sends even local files through a web request. The answer needs time, so the bar
    // starts at 0 here instead of the 0.75 seen with a plain path.
    usePaths("file://" + assets.path().string());
    GlobalDataHandler* handler = GlobalDataHandler::Instance();
    EXPECT_FLOAT_EQ(handler->loadingBarValue, 0.0f) << "waiting for the initial state";
    ASSERT_TRUE(runUntil([&] { return handler->isReady; }));
    EXPECT_EQ(engine::io::readText(data / "GameStateData.plist"),
              engine::io::readText(assets.path() / "GameStateData.plist"));
    EXPECT_EQ(handler->GetCurrentGold(), 10);
    EXPECT_NE(handler->getWeaponModelForKey("AWP"), nullptr);
}

}  // namespace
}  // namespace game
