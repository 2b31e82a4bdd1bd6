/*
 * Exercises the game services that keep scores and achievements in a local folder: sign-in, best
 * scores, panels and recovery from a bad file. A service has to be activated and then
 * authenticated before it accepts scores. Answers to calls wait in the main thread's queue until
 * it is drained, and what was reported is checked by opening another service on the same folder.
 */
#include "engine/sdk/local_game_services.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/io/files.h"
#include "tests/engine/sdk/sdk_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine::sdk {
namespace {

// The folder belongs to the fixture, so services made within one test share their files and
// separate tests do not.
class LocalGameServicesTest : public ::testing::Test {
protected:
    // A second call acts like a restart of the game: the new service knows only what the files
    // hold.
    LocalGameServices make(bool signInSucceeds = true) {
        GameServicesSettings settings;
        settings.leaderboardId = "kills";
        settings.playerName = "Ana";
        settings.signInSucceeds = signInSucceeds;
        return LocalGameServices(settings, folder.path());
    }

    // Answers come through the main thread's queue, as a platform's would.
    std::optional<bool> answerOf(const std::function<void(GameServices::Answer)>& call) {
        // An empty optional means that no answer came, which differs from a refusal and fails a
        // comparison with either true or false. The callback writes to this local, so the queue
        // must be drained before returning.
        std::optional<bool> answer;
        call([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "answers come later, on the main thread";
        MainThread::drain();
        return answer;
    }

    test_support::TempFolder folder;
};

TEST_F(LocalGameServicesTest, sign_in_answers_on_the_main_thread_and_can_be_refused) {
    LocalGameServices before = make();
    EXPECT_EQ(answerOf([&](auto done) { before.authenticate(done); }), false) << "not activated yet";

    LocalGameServices services = make();
    services.activate(false);
    EXPECT_EQ(answerOf([&](auto done) { services.authenticate(done); }), true);
    EXPECT_TRUE(services.isAuthenticated());
    EXPECT_EQ(services.playerName(), "Ana");

    LocalGameServices refusing = make(false);
    refusing.activate(false);
    EXPECT_EQ(answerOf([&](auto done) { refusing.authenticate(done); }), false);
    EXPECT_FALSE(refusing.isAuthenticated());
    EXPECT_EQ(refusing.playerName(), "");
    // A report without a sign-in is refused and must not create the leaderboard file either.
    EXPECT_EQ(answerOf([&](auto done) { refusing.reportScore("kills", 5, done); }), false);
    EXPECT_FALSE(io::fileExists(folder.path() / "leaderboards.json"));
}

TEST_F(LocalGameServicesTest, the_leaderboard_file_keeps_each_players_best_score) {
    ASSERT_TRUE(io::writeText(folder.path() / "leaderboards.json",
                              R"({"kills": [{"player": "Bo", "score": 30}, {"player": "Cy", "score": 3}]})"));
    LocalGameServices services = make();
    services.activate(false);
    // Nothing drains the queue between this sign-in and the next report, which still has to
    // succeed. An empty callback is accepted where the answer does not matter.
    services.authenticate({});
    EXPECT_EQ(answerOf([&](auto done) { services.reportScore("kills", 12, done); }), true);
    // Lower than the 12 already stored for this player, so the board must keep 12.
    services.reportScore("kills", 7, {});
    services.reportScore("other", 1, {});

    // A new service that is neither activated nor signed in can read the board. Ana's 12 belongs
    // between the stored 30 and 3, so the board is sorted from highest to lowest.
    std::vector<LeaderboardEntry> board = make().leaderboard("kills");
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].player, "Bo");
    EXPECT_EQ(board[1].player, "Ana");
    EXPECT_EQ(board[1].score, 12);
    EXPECT_EQ(board[2].player, "Cy");
    EXPECT_EQ(make().leaderboard("other").size(), 1u);

    services.reportAchievement("first-blood", 40.0, {});
    services.reportAchievement("first-blood", 100.0, {});
    // Progress never goes back: after 40, 100 and 10 the stored value is 100.
    services.reportAchievement("first-blood", 10.0, {});
    EXPECT_DOUBLE_EQ(make().achievements().at("first-blood"), 100.0);
}

TEST_F(LocalGameServicesTest, showing_a_screen_opens_a_panel_the_host_can_draw) {
    LocalGameServices services = make();
    EXPECT_FALSE(services.panel().has_value());
    // Panels open without activation or sign-in. With an id the panel shows that board, and with
    // none it lists all of them.
    services.showLeaderboard(std::string("kills"));
    ASSERT_TRUE(services.panel().has_value());
    EXPECT_EQ(services.panel()->kind, GameServicesPanel::Kind::Leaderboard);
    EXPECT_EQ(services.panel()->leaderboardId, "kills");
    services.showLeaderboard(std::nullopt);
    EXPECT_EQ(services.panel()->kind, GameServicesPanel::Kind::AllLeaderboards);
    services.showAchievements();
    EXPECT_EQ(services.panel()->kind, GameServicesPanel::Kind::Achievements);
    services.closePanel();
    EXPECT_FALSE(services.panel().has_value());
}

TEST_F(LocalGameServicesTest, a_broken_leaderboard_file_is_kept_aside_and_a_new_one_started) {
    // Valid JSON, but an array where an object is expected, so parsing alone does not catch it.
    ASSERT_TRUE(io::writeText(folder.path() / "leaderboards.json", "[1, 2, 3]"));
    // The capture has to exist before the service reads the file, or the message would be missed.
    LogCapture log;
    LocalGameServices services = make();
    services.activate(false);
    services.authenticate({});
    services.reportScore("kills", 4, {});
    EXPECT_TRUE(log.contains("leaderboards.json cannot be read (not a JSON object)"));
    EXPECT_EQ(io::readText(folder.path() / "leaderboards.json.broken"), "[1, 2, 3]");
    ASSERT_EQ(services.leaderboard("kills").size(), 1u);
    EXPECT_EQ(services.leaderboard("kills")[0].score, 4);
}

}  // namespace
}  // namespace engine::sdk
