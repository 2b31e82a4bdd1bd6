/*
 * Drives the ads handler and the ad-paid offers against a simulated ad service, checking when ads
 * load, when they may show and when a reward is paid. Two kinds of time move separately:
 * advanceClock shifts the clock that the interstitial gap is measured on, while the host's run
 * calls let the handler's loop and the ads themselves proceed. Tests that need other SDK settings
 * call configure before they create the handler, so that it starts with those services. The offer
 * tests go through the hub instead and pay into a sink that adds up what it receives.
 */
#include "game/services/ads_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/ad_rewards.h"
#include "game/services/game_factory.h"
#include "game/services/reward_sink.h"
#include "tests/game/services/services_fixture.h"

namespace game {
namespace {

using namespace QuorvanePackage;
using engine::sdk::AdKind;

class AdsHandlerTest : public testing::ServicesGameTest {
protected:
    /// An ads handler on its own object, listening and initialised with the stored consent.
    AdsHandler& initialisedAds() {
        AdsHandler& ads = engine.createObject("Ads").addComponent<AdsHandler>();
        ads.PreInitialise({});
        ads.Initialise({});
        return ads;
    }
    // An empty showing() means that no ad is on screen. It is tested first because the kind of an
    // empty optional must not be read.
    bool showingInterstitial() {
        auto showing = houseAds().showing();
        return showing && showing->kind == AdKind::Interstitial;
    }
    int requestsOf(AdKind kind) {
        int count = 0;
        // Counts since the last configure call, which starts a fresh request list: the looped
        // tests below expect the same totals in each case rather than growing ones.
        for (const auto& request : houseAds().requests()) {
            count += request.kind == kind ? 1 : 0;
        }
        return count;
    }
};

// Runs the whole load, hold back, show and close cycle twice per case, so that both the first gap
// after start and the gap between two ads are covered.
TEST_F(AdsHandlerTest, interstitials_keep_the_gap_of_the_country_tier) {
    GeoCountryHandler& geo = engine.createObject("Geo").addComponent<GeoCountryHandler>();
    geo.LoadCountriesFile();
    struct Case {
        const char* name;
        bool tierResolved;
        // An empty country together with a resolved tier stands for a failed lookup; it gets the
        // same 120 seconds as a country found in no list.
        std::optional<std::string> country;
        int gap;
    };
    const std::vector<Case> cases = {
        {"before the tier is known", false, std::nullopt, 300},
        {"tier 1 country", true, "Canada", 240},
        {"tier 2 country", true, "Poland", 180},
        {"country in no list", true, "Atlantis", 120},
        {"lookup failed", true, std::nullopt, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The geo data is static and outlives the handlers, so the country of the previous case
        // has to be cleared before the next one is set.
        GeoCountryHandler::currentGeoData.reset();
        if (c.country) {
            GeoCountryHandler::currentGeoData = GeoData{};
            GeoCountryHandler::currentGeoData->country = *c.country;
        }
        AdsHandler& ads = initialisedAds();
        if (c.tierResolved) {
            // Fired after the handler has started listening. Without this event the gap stays at
            // 300, as the first case shows.
            QpEventsHandler::FireEvent(QuorvanePackageEvents::CountryTierResolved);
        }
        // Fatal on a mismatch, because the clock steps below are computed from this gap and would
        // mean nothing with another one.
        ASSERT_EQ(ads.m_adsTime, c.gap);

        // Ten seconds before the gap ends the loop loads an interstitial, which may not show yet.
        advanceClock(c.gap - 11);
        // With a gap of 300 the clock stands at 289 here, one second short of the loading window.
        // The next steps bring it to 299, where the ad loads but is held back, and to 301, where
        // it shows. Eight game seconds give the handler's loop time to react.
        host.runGameSeconds(8.0f);
        EXPECT_FALSE(ads.IsInterstitialAvailable()) << "too early to load";
        advanceClock(10);
        host.runGameSeconds(8.0f);
        ASSERT_TRUE(ads.IsInterstitialAvailable());
        // Asking repeatedly must neither force the loaded ad onto the screen early nor use it up:
        // the single call after the gap still finds it.
        for (int caller = 0; caller < 3; ++caller) {
            ads.ShowInterstitial();
        }
        EXPECT_FALSE(showingInterstitial());
        advanceClock(2);
        ads.ShowInterstitial();
        EXPECT_TRUE(showingInterstitial());

        // It runs its time and closes; the next one again waits for the whole gap.
        host.runRealSeconds(6.0f);
        EXPECT_FALSE(showingInterstitial());
        // The ad that was shown is spent, and no replacement is loaded until the clock is again
        // close to the end of the gap.
        EXPECT_FALSE(ads.IsInterstitialAvailable());
        // Counted from the ad just shown: with a gap of 120 this is second 119, inside the loading
        // window but still too early to show, and two more seconds make it 121.
        advanceClock(c.gap - 1);
        host.runGameSeconds(8.0f);
        ASSERT_TRUE(ads.IsInterstitialAvailable());
        ads.ShowInterstitial();
        EXPECT_FALSE(showingInterstitial());
        advanceClock(2);
        ads.ShowInterstitial();
        EXPECT_TRUE(showingInterstitial());
        host.runRealSeconds(6.0f);
        // The frame lets the destruction take effect before the next case adds its own handler.
        engine.destroy(ads.gameObject());
        host.runFrames(1);
    }
}

// Consent reaches the ad service as the extra "npa". Only a stored "True" gives "0" here; a
// refusal and a value that cannot be read both give "1".
TEST_F(AdsHandlerTest, every_request_carries_the_stored_consent) {
    struct Case {
        const char* stored;
        const char* npa;
    };
    for (const Case& c : {Case{"True", "0"}, Case{"False", "1"}, Case{"unreadable", "1"}}) {
        SCOPED_TRACE(c.stored);
        configure(testing::quickSettings());
        engine::io::Preferences::shared().setString("GDPR_Consent", c.stored);
        AdsHandler& ads = initialisedAds();
        // Beyond the longest gap of 300 seconds, so the loop has requested an interstitial by the
        // time the requests are counted.
        advanceClock(400);
        host.runGameSeconds(8.0f);
        ads.IsRewardedVideoAvailable();
        // These two counts also guard the loop below, which would pass without checking anything
        // if no request had been made.
        ASSERT_EQ(requestsOf(AdKind::Rewarded), 1);
        ASSERT_EQ(requestsOf(AdKind::Interstitial), 1);
        for (const auto& request : houseAds().requests()) {
            EXPECT_EQ(request.extras.at("npa"), c.npa);
        }
        EXPECT_EQ(houseAds().testDeviceIds(), std::vector<std::string>{"test-device"});
        engine.destroy(ads.gameObject());
        host.runFrames(1);
    }
}

// Neither PreInitialise nor Initialise is called. The clock is moved well past the 300-second gap,
// so it is the missing set-up and not the gap that keeps requests away.
TEST_F(AdsHandlerTest, nothing_is_available_before_initialise) {
    AdsHandler& ads = engine.createObject("Ads").addComponent<AdsHandler>();
    advanceClock(1000);
    host.runGameSeconds(12.0f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    ads.ShowInterstitial();
    EXPECT_FALSE(houseAds().showing().has_value());
    EXPECT_TRUE(houseAds().requests().empty());
}

// The answer must come once whether the ad runs out, ends early by its settings or is closed by
// the player, and it is true only in the first case.
TEST_F(AdsHandlerTest, a_rewarded_ad_answers_exactly_once_and_the_next_one_is_loaded) {
    struct Case {
        const char* name;
        bool completes;
        bool playerCloses;
        bool earned;
    };
    const std::vector<Case> cases = {
        {"watched to the end", true, false, true},
        {"closed early as set", false, false, false},
        {"closed by the player", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::sdk::SdkSettings settings = testing::quickSettings();
        settings.ads.rewardedCompletes = c.completes;
        configure(settings);
        AdsHandler& ads = initialisedAds();
        ASSERT_TRUE(runUntil([&] { return ads.IsRewardedVideoAvailable(); }));

        // Collected in a vector rather than a flag, so that a second answer would show up as a
        // second element.
        std::vector<bool> answers;
        ads.ShowRewardedVideo([&](bool earned) { answers.push_back(earned); });
        host.runRealSeconds(1.0f);
        if (c.playerCloses) {
            // One second into the ad, long before its end, so the reward is lost although the
            // settings would let the ad complete.
            houseAds().closeShowingAd();
        }
        // Long enough for the ad to finish and for its replacement to load.
        host.runRealSeconds(12.0f);
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_EQ(requestsOf(AdKind::Rewarded), 2) << "a new rewarded ad is requested after the close";
        EXPECT_TRUE(ads.IsRewardedVideoAvailable());
        engine.destroy(ads.gameObject());
        host.runFrames(1);
    }
}

TEST_F(AdsHandlerTest, a_failed_show_leaves_the_answer_owed_until_a_later_show_replaces_it) {
    engine::LogCapture log;
    AdsHandler& ads = initialisedAds();
    // Too short for the first rewarded ad to load, so the show that follows fails.
    host.runRealSeconds(0.7f);
    std::vector<std::string> answers;
    ads.ShowRewardedVideo([&](bool) { answers.push_back("first"); });
    host.runRealSeconds(0.2f);
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "Rewarded ad failed to show: The ad is not loaded"));
    ASSERT_TRUE(runUntil([&] { return ads.IsRewardedVideoAvailable(); }));
    ads.ShowRewardedVideo(
        [&](bool earned) { answers.push_back(earned ? "second earned" : "second closed"); });
    host.runRealSeconds(12.0f);
    // The failed show never calls the first callback, not even with false, and the second show
    // takes its place. A caller therefore can't rely on hearing back after a failed show.
    EXPECT_EQ(answers, std::vector<std::string>{"second earned"});
}

TEST_F(AdsHandlerTest, a_rewarded_ad_that_fails_to_load_is_only_logged) {
    engine::sdk::SdkSettings settings = testing::quickSettings();
    settings.ads.failLoads = true;
    configure(settings);
    engine::LogCapture log;
    AdsHandler& ads = initialisedAds();
    host.runRealSeconds(3.0f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "Rewarded ad failed to load: No fill"));
}

// Takes rewards the way the game-wide controller will.
class Purse : public RewardSink {
public:
    // Adds up despite the setter's name, so a reward paid twice would give 200 instead of 100.
    void setMoney(int amount) override { money += amount; }
    void setGold(int amount) override { gold += amount; }
    void changeEnergy(int delta) override { energy += delta; }
    int money = 0;
    int gold = 0;
    int energy = 0;
};

class AdRewardsTest : public AdsHandlerTest {
protected:
    void SetUp() override {
        AdsHandlerTest::SetUp();
        RewardSink::install([this] { return &purse; });
    }
    void TearDown() override {
        // The installed provider hands out a pointer to this fixture's purse, so it is removed
        // before the fixture goes away.
        RewardSink::install({});
        AdsHandlerTest::TearDown();
    }
    AdRewards::ShowInfo popup() {
        return [this](const std::string& heading, const std::string& message) {
            popups.push_back(heading + " / " + message);
        };
    }
    /// The hub with a stored consent and a rewarded ad loaded.
    void hubWithAnAd() {
        // Stored before the hub is created; without an answer the hub would open its consent
        // dialog and leave the ads uninitialised.
        engine::io::Preferences::shared().setString("GDPR_Consent", "True");
        GameFactory::Instance();
        // A fatal failure here leaves this helper but not the test that called it, which then goes
        // on without an ad.
        ASSERT_TRUE(
            runUntil([] { return GameFactory::Instance()->AdsHandler()->IsRewardedVideoAvailable(); }));
    }

    Purse purse;
    std::vector<std::string> popups;
};

// No consent is stored, so the hub has no ad to offer. The first three offers answer with a popup,
// the mission pass calls its second callback and the double reward returns false.
TEST_F(AdRewardsTest, without_an_ad_each_offer_says_so) {
    GameFactory::Instance();
    host.runFrames(2);
    bool requirementsShown = false;
    bool doubled = false;
    AdRewards::FreeMoney(popup());
    AdRewards::EarnGold(popup());
    AdRewards::EnergyForAd(popup());
    AdRewards::MissionPass([] {}, [&] { requirementsShown = true; });
    EXPECT_FALSE(AdRewards::DoubleReward([&] { doubled = true; }));
    EXPECT_EQ(popups, (std::vector<std::string>{"SORRY / No Ads Available", "SORRY / No Ads Available",
                                                "SORRY / No Ads Available Right Now"}));
    EXPECT_TRUE(requirementsShown);
    EXPECT_FALSE(doubled);
    EXPECT_EQ(purse.money + purse.gold + purse.energy, 0);
}

TEST_F(AdRewardsTest, money_and_gold_come_when_the_reward_is_earned) {
    hubWithAnAd();
    AdRewards::FreeMoney(popup());
    host.runRealSeconds(5.0f);
    EXPECT_EQ(purse.money, 0) << "not before the ad is watched";
    // Five and six seconds add up to eleven, by which time the ad has ended and paid.
    host.runRealSeconds(6.0f);
    EXPECT_EQ(purse.money, 100);
    ASSERT_TRUE(runUntil([] { return GameFactory::Instance()->AdsHandler()->IsRewardedVideoAvailable(); }));
    AdRewards::EarnGold(popup());
    host.runRealSeconds(11.0f);
    EXPECT_EQ(purse.gold, 1);
    EXPECT_TRUE(popups.empty());
}

TEST_F(AdRewardsTest, energy_and_the_double_reward_come_as_soon_as_the_ad_starts) {
    hubWithAnAd();
    AdRewards::EnergyForAd(popup());
    // Checked without running the host, so the energy is paid inside the call, while the ad is
    // still on screen.
    EXPECT_EQ(purse.energy, 1);
    EXPECT_EQ(popups, std::vector<std::string>{"GOOD / You have earned one energy points!"});
    EXPECT_TRUE(houseAds().showing().has_value());
    host.runRealSeconds(11.0f);
    ASSERT_TRUE(runUntil([] { return GameFactory::Instance()->AdsHandler()->IsRewardedVideoAvailable(); }));
    bool doubled = false;
    EXPECT_TRUE(AdRewards::DoubleReward([&] { doubled = true; }));
    EXPECT_TRUE(doubled);
}

TEST_F(AdRewardsTest, the_mission_pass_starts_the_mission_only_when_the_reward_is_earned) {
    engine::sdk::SdkSettings settings = testing::quickSettings();
    settings.ads.rewardedCompletes = false;
    configure(settings);
    hubWithAnAd();
    int started = 0;
    bool requirementsShown = false;
    AdRewards::MissionPass([&] { ++started; }, [&] { requirementsShown = true; });
    host.runRealSeconds(5.0f);
    EXPECT_EQ(started, 0) << "closed early: no pass";
    EXPECT_FALSE(requirementsShown);

    // Changed on the running service rather than through configure, so the hub and its ad handling
    // carry on undisturbed.
    houseAds().settings().rewardedCompletes = true;
    ASSERT_TRUE(runUntil([] { return GameFactory::Instance()->AdsHandler()->IsRewardedVideoAvailable(); }));
    AdRewards::MissionPass([&] { ++started; }, [&] { requirementsShown = true; });
    host.runRealSeconds(11.0f);
    // One start in total over both attempts: the first pass, whose ad closed early, adds nothing
    // later.
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace game
