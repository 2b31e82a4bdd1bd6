/*
 * Exercises sign-in, leaderboards, achievements, sharing, notifications and the connection probe
 * against the local versions of the platform services, whose records show what the game asked for.
 * Sign-in and score answers arrive through callbacks, so those tests run a frame between a request
 * and its check. Handlers without a component are built directly on the stack, while the rest sit
 * on engine objects or come from the hub. Calling configure stands for a new start of the game,
 * after which the services are looked up again.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/local_game_services.h"
#include "engine/sdk/local_notifications.h"
#include "engine/sdk/local_share_sheet.h"
#include "game/services/external_systems_handler.h"
#include "game/services/game_factory.h"
#include "game/services/game_services_buttons.h"
#include "game/services/game_services_handler.h"
#include "game/services/notifications_manager.h"
#include "game/services/reward_sink.h"
#include "game/services/share_url_game.h"
#include "game/services/sharing_handler.h"
#include "tests/engine/sdk/local_http_server.h"
#include "tests/game/services/services_fixture.h"

namespace game {
namespace {

using namespace QuorvanePackage;
using namespace std::chrono_literals;

class GameServicesTest : public testing::ServicesGameTest {
protected:
    engine::sdk::LocalGameServices& local() {
        // Looked up on each call rather than kept, because configure can replace the service.
        // Casting to a reference throws if another implementation is in use.
        return dynamic_cast<engine::sdk::LocalGameServices&>(engine::sdk::Services::gameServices());
    }
    std::vector<bool> signInStates;
    void listenToSignIns() {
        QpEventsHandler::ListenToEvents([this](QuorvanePackageEvents event, const QpEventArgument& argument) {
            if (event == QuorvanePackageEvents::GameServicesUserStateChange) {
                signInStates.push_back(std::any_cast<bool>(argument));
            }
        });
    }
};

// First checks that calls made too early have no effect, then that Initialise signs the player in
// without a separate request.
TEST_F(GameServicesTest, nothing_happens_before_initialise_then_the_player_signs_in_and_kills_are_posted) {
    listenToSignIns();
    GameServicesHandler handler;
    std::optional<bool> posted;
    // Shares its result variable with the score report below, so one check proves that neither
    // callback ran.
    handler.SignInPlayGames([&](bool) { posted = true; });
    handler.ReportLeaderboardScore(5, "test.kills", [&](bool ok) { posted = ok; });
    handler.ShowLeaderboardUi(std::nullopt);
    host.runFrames(1);
    EXPECT_FALSE(posted.has_value());
    EXPECT_FALSE(local().panel().has_value());
    EXPECT_FALSE(handler.IsPlayerSignIn());

    handler.Initialise({});
    host.runFrames(1);
    EXPECT_EQ(signInStates, std::vector<bool>{true});
    EXPECT_TRUE(handler.IsPlayerSignIn());
    EXPECT_EQ(handler.GetLoggedInPlayerName(), "Tester");
    EXPECT_EQ(GameServicesHandler::DefaultLeaderboardId(), "test.kills");

    engine::io::Preferences::shared().setInt("totalKills", 27);
    // The score makes the full trip: 27 is stored under "totalKills", read back, posted to the
    // default leaderboard and found there under the signed-in player's name.
    handler.ReportLeaderboardScore(engine::io::Preferences::shared().getInt("totalKills"),
                                   GameServicesHandler::DefaultLeaderboardId(),
                                   [&](bool ok) { posted = ok; });
    host.runFrames(1);
    EXPECT_EQ(posted, true);
    std::vector<engine::sdk::LeaderboardEntry> board = local().leaderboard("test.kills");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].player, "Tester");
    EXPECT_EQ(board[0].score, 27);

    // Passing 10 still records 100, so partial progress can't be reported through this method. The
    // empty callback is accepted.
    handler.ReportAchievementProgress("sharpshooter", 10.0, {});
    EXPECT_DOUBLE_EQ(local().achievements().at("sharpshooter"), 100.0) << "always reported as complete";
    handler.ShowAchievementdUi(std::string("ignored"));
    EXPECT_EQ(local().panel()->kind, engine::sdk::GameServicesPanel::Kind::Achievements);
}

// A refused sign-in must not leave the player without a reaction: the leaderboard screen opens
// whatever the answer is, although posting a score still fails.
TEST_F(GameServicesTest, the_leaderboard_button_signs_in_first_and_shows_the_screen_even_when_refused) {
    engine::sdk::SdkSettings settings = testing::quickSettings();
    settings.gameServices.signInSucceeds = false;
    configure(settings);
    listenToSignIns();
    GameServicesHandler handler;
    handler.Initialise({});
    host.runFrames(1);
    ASSERT_FALSE(handler.IsPlayerSignIn());

    // What the main menu's leaderboard button does.
    auto leaderboardButton = [&] {
        if (handler.IsPlayerSignIn()) {
            handler.ShowLeaderboardUi(std::nullopt);
        } else {
            handler.SignInPlayGames([&](bool) { handler.ShowLeaderboardUi(std::nullopt); });
        }
    };
    leaderboardButton();
    EXPECT_FALSE(local().panel().has_value()) << "the screen waits for the sign-in answer";
    host.runFrames(1);
    ASSERT_TRUE(local().panel().has_value());
    EXPECT_EQ(local().panel()->kind, engine::sdk::GameServicesPanel::Kind::AllLeaderboards);
    // One refusal comes from Initialise and one from the button, so each attempt is announced even
    // though the state hasn't changed.
    EXPECT_EQ(signInStates, (std::vector<bool>{false, false}));

    std::optional<bool> posted;
    handler.ReportLeaderboardScore(3, "test.kills", [&](bool ok) { posted = ok; });
    host.runFrames(1);
    // False rather than empty: the callback does run for a player who isn't signed in, unlike
    // before Initialise, when it stays silent.
    EXPECT_EQ(posted, false);
}

// The dialogue's first argument serves as both subject and title. Without an attachment the sheet
// receives an empty one.
TEST_F(GameServicesTest, sharing_sends_subject_title_text_and_only_a_given_attachment) {
    auto& sheet = dynamic_cast<engine::sdk::LocalShareSheet&>(engine::sdk::Services::shareSheet());
    SharingHandler sharing;
    sharing.ShowSharingDialogue("Hello", "Play with me", std::nullopt);
    ASSERT_EQ(sheet.shared().size(), 1u);
    EXPECT_EQ(sheet.shared()[0].subject, "Hello");
    EXPECT_EQ(sheet.shared()[0].title, "Hello");
    EXPECT_EQ(sheet.shared()[0].text, "Play with me");
    EXPECT_TRUE(sheet.shared()[0].attachment.empty());

    engine::GameObject& popup = engine.createObject("SharePopup");
    ShareUrlGame& share = popup.addComponent<ShareUrlGame>();
    share.Share();
    ASSERT_EQ(sheet.shared().size(), 2u);
    EXPECT_EQ(sheet.shared()[1].title, "Epic Game!");
    EXPECT_EQ(sheet.shared()[1].text,
              "Check out this new Sniper Game im playing : https://stillshot.example/store");
    EXPECT_FALSE(popup.activeSelf());
    // Shown again so that cancelling has something to hide; the count of two afterwards proves
    // that it shared nothing.
    popup.setActive(true);
    share.Cancle();
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(sheet.shared().size(), 2u);
}

// With the option off, SendNotification returns 0 and schedules nothing; with it on, it returns a
// positive number. The last argument arrives as the badge number.
TEST_F(GameServicesTest, the_energy_notification_follows_the_notifications_option) {
    NotificationsManager& manager = engine.createObject("Notifications").addComponent<NotificationsManager>();
    manager.Initialise();
    auto& service = engine::sdk::Services::notifications();

    engine::io::Preferences::shared().setInt("notifs", 0);
    engine::LogCapture log;
    EXPECT_EQ(manager.SendNotification("Energy Filled!", "Energy full, let's kill the Zuzer's!",
                                       clock->now() + 60s, 1),
              0);
    EXPECT_TRUE(service.scheduled().empty());
    EXPECT_TRUE(
        log.has(engine::LogLevel::Info, "Notifications are off; \"Energy Filled!\" was not scheduled"));

    engine::io::Preferences::shared().setInt("notifs", 1);
    EXPECT_GT(manager.SendNotification("Energy Filled!", "Energy full, let's kill the Zuzer's!",
                                       clock->now() + 60s, 1),
              0);
    ASSERT_EQ(service.scheduled().size(), 1u);
    EXPECT_EQ(service.scheduled()[0].badgeNumber, 1);
    manager.CancelAllNotifications();
    EXPECT_TRUE(service.scheduled().empty());

    // Scheduled as the game quits, due while it is closed, shown at the next start.
    manager.SendNotification("Energy Filled!", "Energy full, let's kill the Zuzer's!", clock->now() + 60s, 1);
    // The notification is due after 60 seconds, so 120 puts the next start well past it.
    advanceClock(120);
    // Ends the first run as far as the services are concerned. What was scheduled carries over,
    // and the hub created below reports it as delivered.
    configure(testing::quickSettings());
    engine::io::Preferences::shared().setString("GDPR_Consent", "True");
    GameFactory::Instance();
    host.runFrames(1);
    EXPECT_TRUE(log.has(engine::LogLevel::Info,
                        "Notification delivered while the game was closed: \"Energy Filled!\""));
    // Asks for the service again, because the reference taken at the top belongs to the run before
    // configure.
    ASSERT_EQ(engine::sdk::Services::notifications().delivered().size(), 1u);
    GameFactory::Instance()->notificationsManager()->DismissAllNotifications();
    EXPECT_TRUE(engine::sdk::Services::notifications().delivered().empty());
}

// Takes the sharing bonus the way the game-wide controller will.
class Purse : public RewardSink {
public:
    void setMoney(int amount) override { money += amount; }
    void setGold(int) override {}
    void changeEnergy(int) override {}
    int money = 0;
};

TEST_F(GameServicesTest, the_game_services_buttons_probe_the_connection_and_share_pays_a_bonus) {
    // Started before the settings are filled in, because the address to probe comes from the
    // running server.
    engine::sdk::testing::LocalHttpServer server;
    server.reply("{}");
    engine::sdk::SdkSettings settings = testing::quickSettings();
    settings.connectivityCheckUrl = server.url("/geo");
    configure(settings);
    Purse purse;
    // The provider points at a local purse and has to be removed before the test returns. The
    // checks in between are non-fatal, so a failed one can't skip that step.
    RewardSink::install([&] { return &purse; });

    GameServicesButtons& buttons = engine.createObject("Buttons").addComponent<GameServicesButtons>();
    engine::LogCapture log;
    buttons.showLeaderBoards();
    // The probe is a real HTTP request, so its result arrives after an unknown number of frames
    // and has to be waited for.
    EXPECT_TRUE(runUntil([&] { return log.contains("Internet connection: "); }));
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Internet connection: online"));
    buttons.Share();
    EXPECT_EQ(purse.money, 1000);
    RewardSink::install({});

    settings.connectivityCheckUrl = "";
    configure(settings);
    log.clear();
    ExternalSystemsHandler::Instance()->checkAndShowInternetPopup();
    // One frame is enough for the offline result, whereas the online one had to wait for the
    // server's reply.
    host.runFrames(1);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Internet connection: offline"));
}

}  // namespace
}  // namespace game
