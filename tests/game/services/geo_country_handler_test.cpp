/*
 * Checks how a country lookup over HTTP ends in one of three tiers. The handler fetches a JSON
 * reply, stores the result in the static currentGeoData or leaves that empty, and raises
 * CountryTierResolved either way. GetCountryTier then looks for the stored country in the lists of
 * the CountryTiers resource and falls back to tier 3. The stored data and the event list are
 * static and outlive any one handler or engine, so the tests clear them by hand.
 */
#include "game/services/geo_country_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/text_asset.h"
#include "engine/io/files.h"
#include "tests/engine/sdk/local_http_server.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using namespace QuorvanePackage;

class GeoCountryHandlerTest : public testing::ServicesGameTest {
protected:
    /// Runs a lookup against the address and returns how many CountryTierResolved were raised.
    int lookUp(const std::string& url) {
        engine::sdk::SdkSettings settings = testing::quickSettings();
        settings.countryLookupUrl = url;
        // The address reaches the handler through the services' settings, so they are configured
        // before the handler starts.
        configure(settings);
        int resolved = 0;
        QpEventsHandler::ListenToEvents([&](QuorvanePackageEvents event, const QpEventArgument&) {
            resolved += event == QuorvanePackageEvents::CountryTierResolved ? 1 : 0;
        });
        GeoCountryHandler& geo = engine.createObject("Geo").addComponent<GeoCountryHandler>();
        geo.PreInitialise({});
        geo.Initialise({});
        // The reply arrives from a worker thread, so frames are run until the event is seen, not
        // for a fixed count.
        EXPECT_TRUE(runUntil([&] { return resolved > 0; }));
        // Two further frames give a second announcement the chance to show up; callers expect
        // exactly 1.
        host.runFrames(2);
        // The listener holds a reference to the local counter, so it must be removed before this
        // function returns.
        QpEventsHandler::OnQpEvent.clear();
        return resolved;
    }
};

TEST_F(GeoCountryHandlerTest, a_good_reply_sets_the_country_and_its_tier) {
    engine::sdk::testing::LocalHttpServer server;
    server.reply(R"({"status":"success","country":"Canada","countryCode":"CA","lat":45.5,"lon":-73.6})");
    EXPECT_EQ(lookUp(server.url("/geo")), 1);
    ASSERT_TRUE(GeoCountryHandler::currentGeoData.has_value());
    EXPECT_EQ(GeoCountryHandler::currentGeoData->country, "Canada");
    EXPECT_EQ(GeoCountryHandler::GetCountryTier(), CounryTier::Tier_1) << "Canada is also in the tier-2 list";
}

TEST_F(GeoCountryHandlerTest, a_failed_lookup_gives_no_data_and_tier_3_and_is_still_announced) {
    engine::sdk::testing::LocalHttpServer server;
    int closedPort = 0;
    {
        // Takes a port and gives it up at the end of the scope, which leaves an address where no
        // server should answer.
        engine::sdk::testing::LocalHttpServer gone;
        closedPort = gone.port();
    }
    struct Case {
        const char* name;
        std::string url;
        std::string body;
        std::string error;
    };
    // The error field is the part of the log text to look for, and an empty one skips that check.
    // The first reply is valid JSON whose country has the wrong type, while the second is not JSON
    // at all; the two are rejected with different messages.
    const std::vector<Case> cases = {
        {"malformed reply", server.url("/geo"), "{\"country\": [1, 2]}",
         "Country lookup reply rejected: \"country\" is not a text"},
        {"not JSON", server.url("/geo"), "Too many requests",
         "Country lookup reply rejected: the reply is not JSON"},
        {"HTTP error", server.url("/missing"), "", "Country lookup failed: "},
        {"no server", "http://127.0.0.1:" + std::to_string(closedPort) + "/geo", "",
         "Country lookup failed: "},
        {"no address", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without data, so anything found afterwards could only come from this
        // lookup.
        GeoCountryHandler::currentGeoData.reset();
        server.reply(c.body);
        // A new capture for each case keeps a message of an earlier case from satisfying the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(lookUp(c.url), 1);
        EXPECT_FALSE(GeoCountryHandler::currentGeoData.has_value());
        EXPECT_EQ(GeoCountryHandler::GetCountryTier(), CounryTier::Tier_3);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.contains(c.error));
        }
    }
}

TEST_F(GeoCountryHandlerTest, the_tier_is_found_by_text_in_the_lists_in_tier_order) {
    GeoCountryHandler& geo = engine.createObject("Geo").addComponent<GeoCountryHandler>();
    // Loads the lists directly, so the tiers are tested without any web request.
    geo.LoadCountriesFile();
    struct Case {
        std::optional<std::string> country;
        CounryTier tier;
    };
    // Canada stands in two lists and gets the first match, tier 1. Atlantis is in none and falls
    // through to tier 3, the same result as a country from the third list.
    const std::vector<Case> cases = {
        {"Germany", CounryTier::Tier_1}, {"Canada", CounryTier::Tier_1},     {"Brazil", CounryTier::Tier_2},
        {"India", CounryTier::Tier_3},   {"Atlantis", CounryTier::Tier_3},   {"Poland", CounryTier::Tier_2},
        {"", CounryTier::Tier_3},        {std::nullopt, CounryTier::Tier_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country.value_or("(no data)"));
        GeoCountryHandler::currentGeoData.reset();
        // A case without a country leaves currentGeoData empty, which is a different state from
        // data holding an unknown name.
        if (c.country) {
            GeoCountryHandler::currentGeoData = GeoData{};
            GeoCountryHandler::currentGeoData->country = *c.country;
        }
        EXPECT_EQ(GeoCountryHandler::GetCountryTier(), c.tier);
    }
}

TEST(CountryTiersResource, a_text_without_three_lists_cannot_be_read) {
    test_support::TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Resources");
    // One separator gives two lists, Canada and Brazil, where three are needed.
    ASSERT_TRUE(engine::io::writeText(assets.path() / "Resources" / "CountryTiers.txt", "Canada=Brazil"));
    engine::Engine engine;
    engine.addSystem(std::make_unique<engine::content::Resources>(assets.path()));
    GeoCountryHandler& geo = engine.createObject("Geo").addComponent<GeoCountryHandler>();
    engine::LogCapture log;
    geo.LoadCountriesFile();
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "The country tiers \"CountryTiers\" need three lists separated by \"=\"; found 2"));
    GeoCountryHandler::currentGeoData = GeoData{};
    GeoCountryHandler::currentGeoData->country = "Canada";
    // The rejected text is not used in part: Canada stands in its first list and still gets tier
    // 3.
    EXPECT_EQ(GeoCountryHandler::GetCountryTier(), CounryTier::Tier_3);
    // This test has no fixture to clear the static data, so it must not leave Canada behind for
    // the next one.
    GeoCountryHandler::currentGeoData.reset();
}

TEST(CountryTiersResource, the_shipped_lists_put_large_ad_markets_first) {
    engine::Engine engine;
    engine.addSystem(std::make_unique<engine::content::Resources>(STILLSHOT_ASSETS));
    GeoCountryHandler& geo = engine.createObject("Geo").addComponent<GeoCountryHandler>();
    engine::LogCapture log;
    geo.LoadCountriesFile();
    // An empty log shows that the lists were found and split into three, since a wrong count is
    // logged as an error.
    EXPECT_TRUE(log.lines().empty());
    struct Case {
        const char* country;
        CounryTier tier;
    };
    // Niger is also the beginning of Nigeria, so a search by plain text could match it inside the
    // longer name; it has to come out as tier 3 all the same.
    for (const Case& c : {Case{"United States", CounryTier::Tier_1}, Case{"Germany", CounryTier::Tier_1},
                          Case{"Brazil", CounryTier::Tier_2}, Case{"Poland", CounryTier::Tier_2},
                          Case{"Oman", CounryTier::Tier_2}, Case{"India", CounryTier::Tier_3},
                          Case{"Niger", CounryTier::Tier_3}, Case{"Atlantis", CounryTier::Tier_3}}) {
        SCOPED_TRACE(c.country);
        GeoCountryHandler::currentGeoData = GeoData{};
        GeoCountryHandler::currentGeoData->country = c.country;
        EXPECT_EQ(GeoCountryHandler::GetCountryTier(), c.tier);
    }
    GeoCountryHandler::currentGeoData.reset();
}

}  // namespace
}  // namespace game
