/*
 * Steps a simulated ad service by hand and checks when ads load, show, pay out and close. Time
 * moves only through update, which also delivers the events: load and show queue their outcome,
 * and the callbacks run in a later update. An ad must be loaded before it is shown, one ad at a
 * time can be on screen, and showing uses up the load. The last test lets the engine's frame loop
 * do the updating.
 */
#include "engine/sdk/house_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/services.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace engine::sdk {
namespace {

// The delays are short round numbers, all different, so that a mix-up between two of them shows in
// the tests.
AdSettings quickAds() {
    AdSettings s;
    s.initialiseSeconds = 0.5f;
    s.loadSeconds = 2.0f;
    s.interstitialSeconds = 5.0f;
    s.rewardedSeconds = 10.0f;
    s.rewardedCloseAfterSeconds = 3.0f;
    return s;
}

// Records every event of an ad as a word, in order.
struct EventLog {
    std::vector<std::string> events;
    // The callbacks keep the address of this log, so it must not be moved or destroyed while the
    // ad can still report.
    void attach(Ad& ad) {
        ad.events.loaded = [this] { events.push_back("loaded"); };
        ad.events.failedToLoad = [this](const std::string& r) { events.push_back("failedToLoad: " + r); };
        ad.events.failedToShow = [this](const std::string& r) { events.push_back("failedToShow: " + r); };
        ad.events.earnedReward = [this] { events.push_back("earned"); };
        ad.events.closed = [this] { events.push_back("closed"); };
    }
};

TEST(HouseAds, initialises_after_the_set_delay_and_answers_every_waiting_caller) {
    HouseAds ads(quickAds());
    int answered = 0;
    ads.initialize([&] { ++answered; });
    ads.initialize([&] { ++answered; });
    ads.update(0.4f);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_EQ(answered, 0);
    // The total is now 0.6 s, past the delay of 0.5 s, and both callers must be answered in this
    // one update.
    ads.update(0.2f);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(answered, 2);
    ads.initialize([&] { ++answered; });
    EXPECT_EQ(answered, 2) << "a late caller is answered by the next update, not inside the call";
    ads.update(0.0f);
    EXPECT_EQ(answered, 3);
}

TEST(HouseAds, an_interstitial_loads_after_the_delay_stays_on_screen_and_closes) {
    HouseAds ads(quickAds());
    std::unique_ptr<Ad> ad = ads.createAd(AdKind::Interstitial, "unit-i");
    EventLog log;
    log.attach(*ad);

    ad->load(AdRequest().addExtra("npa", "1"));
    ad->load(AdRequest().addExtra("npa", "1"));
    ads.update(1.9f);
    EXPECT_FALSE(ad->isLoaded()) << "a second load must not restart the first";
    ads.update(0.2f);
    ASSERT_TRUE(ad->isLoaded());
    EXPECT_EQ(log.events, std::vector<std::string>{"loaded"});

    ad->show();
    // The checks below read through the optional, so the test has to stop if nothing is showing.
    ASSERT_TRUE(ads.showing().has_value());
    EXPECT_EQ(ads.showing()->kind, AdKind::Interstitial);
    EXPECT_EQ(ads.showing()->adUnitId, "unit-i");
    EXPECT_FLOAT_EQ(ads.showing()->secondsLeft, 5.0f);
    // Showing uses up the load at once: the same ad would have to load again before another show.
    EXPECT_FALSE(ad->isLoaded());
    ads.update(4.0f);
    EXPECT_FLOAT_EQ(ads.showing()->secondsLeft, 1.0f);
    // One second is left, so 1.5 s runs past the end and the ad closes by itself.
    ads.update(1.5f);
    EXPECT_FALSE(ads.showing().has_value());
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "closed"}));

    ASSERT_EQ(ads.requests().size(), 1u) << "a load under way is not a new request";
    EXPECT_EQ(ads.requests()[0].kind, AdKind::Interstitial);
    EXPECT_EQ(ads.requests()[0].adUnitId, "unit-i");
    EXPECT_EQ(ads.requests()[0].extras.at("npa"), "1");
}

// Each row is on screen for 1 s before its own watch time. The first reaches 11.5 s, past the full
// 10, and earns. The second reaches 4.5 s, past the early close at 3, and does not. The third is
// closed by the player after 1 s.
TEST(HouseAds, rewarded_ads_earn_only_when_watched_to_the_end) {
    struct Case {
        const char* name;
        bool completes;
        bool playerCloses;
        float watchSeconds;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"watched to the end", true, false, 10.5f, {"loaded", "earned", "closed"}},
        {"set to close early", false, false, 3.5f, {"loaded", "closed"}},
        {"closed by the player", true, true, 0.0f, {"loaded", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettings settings = quickAds();
        settings.rewardedCompletes = c.completes;
        HouseAds ads(settings);
        std::unique_ptr<Ad> ad = ads.createAd(AdKind::Rewarded, "unit-r");
        EventLog log;
        log.attach(*ad);
        ad->load({});
        ads.update(2.0f);
        ad->show();
        ads.update(1.0f);
        ASSERT_TRUE(ads.showing().has_value());
        if (c.playerCloses) {
            ads.closeShowingAd();
        }
        // For the row closed by the player this is an update of zero seconds, which lets the
        // waiting closed event come out without moving time.
        ads.update(c.watchSeconds);
        EXPECT_FALSE(ads.showing().has_value());
        EXPECT_EQ(log.events, c.events);
    }
}

TEST(HouseAds, failures_are_reported_and_a_failed_ad_can_load_again) {
    AdSettings settings = quickAds();
    settings.failLoads = true;
    HouseAds ads(settings);
    std::unique_ptr<Ad> ad = ads.createAd(AdKind::Rewarded, "unit-r");
    EventLog log;
    log.attach(*ad);

    // Nothing has been loaded, so this show must fail, but the report waits for an update.
    ad->show();
    EXPECT_TRUE(log.events.empty()) << "events wait for the next update";
    ads.update(0.0f);
    ad->load({});
    ads.update(2.0f);
    EXPECT_FALSE(ad->isLoaded());

    // This changes the settings of the running service, and the same ad must then load without
    // being created again.
    ads.settings().failLoads = false;
    ad->load({});
    ads.update(2.0f);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(log.events, (std::vector<std::string>{"failedToShow: The ad is not loaded",
                                                    "failedToLoad: No fill", "loaded"}));
}

TEST(HouseAds, only_one_ad_is_on_screen_and_a_destroyed_ad_reports_nothing) {
    HouseAds ads(quickAds());
    std::unique_ptr<Ad> first = ads.createAd(AdKind::Interstitial, "unit-i");
    std::unique_ptr<Ad> second = ads.createAd(AdKind::Rewarded, "unit-r");
    EventLog firstLog;
    EventLog secondLog;
    firstLog.attach(*first);
    secondLog.attach(*second);
    first->load({});
    second->load({});
    ads.update(2.0f);
    first->show();
    // The second ad is loaded and would be allowed to show if the first were not already on
    // screen.
    second->show();
    ads.update(0.0f);
    EXPECT_EQ(secondLog.events,
              (std::vector<std::string>{"loaded", "failedToShow: Another ad is on screen"}));

    first.reset();
    EXPECT_FALSE(ads.showing().has_value()) << "a destroyed ad leaves the screen";
    // Ten seconds is longer than the interstitial's 5, so a closed event would have come by now if
    // the destroyed ad could still report.
    ads.update(10.0f);
    EXPECT_EQ(firstLog.events, std::vector<std::string>{"loaded"});
}

// The closed callback destroys the ad while the service is still inside its update, so the service
// must not use the ad once that callback has run. The further update at the end checks that
// nothing of the ad is left to process.
TEST(HouseAds, an_ad_may_destroy_itself_from_its_own_closed_event) {
    HouseAds ads(quickAds());
    std::unique_ptr<Ad> ad = ads.createAd(AdKind::Rewarded, "unit-r");
    int earned = 0;
    ad->events.earnedReward = [&] { ++earned; };
    ad->events.closed = [&] { ad.reset(); };
    ad->load({});
    ads.update(2.0f);
    ad->show();
    // One large step crosses the whole 10 s. The reward must be reported before the close, because
    // after the close the ad and its callbacks no longer exist.
    ads.update(20.0f);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(ad, nullptr);
    ads.update(1.0f);
}

using ServicesAds = testing::ServicesTest;

TEST_F(ServicesAds, the_frame_loop_runs_the_house_ads_in_real_time) {
    SdkSettings all;
    all.ads = quickAds();
    configure(all);
    // The cast gives access to the house ads behind the general service, and yields null if
    // another kind was configured.
    auto* ads = dynamic_cast<HouseAds*>(&Services::ads());
    ASSERT_NE(ads, nullptr);
    bool initialised = false;
    ads->initialize([&] { initialised = true; });
    // No update is called here: 0.6 s of real time in the frame loop must be enough to pass the
    // 0.5 s delay.
    host.runRealSeconds(0.6f);
    EXPECT_TRUE(initialised);
}

}  // namespace
}  // namespace engine::sdk
