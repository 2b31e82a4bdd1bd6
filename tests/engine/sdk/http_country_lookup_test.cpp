/*
 * Drives the HTTP country lookup and the connectivity check against a web server on the loopback
 * address, so no outside service is contacted. Answers arrive through the main thread's queue, and
 * as no frame loop runs here, the tests drain that queue themselves while they wait. A lookup's
 * result has two layers: the outer optional tells whether the callback ran, the inner one whether
 * it brought a location. Rejected replies are told apart by the exact error in the log, since the
 * caller gets the same empty location for each of them.
 */
#include "engine/sdk/http_country_lookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/io/web_request.h"
#include "engine/sdk/http_connectivity_check.h"
#include "tests/engine/sdk/local_http_server.h"

namespace engine::sdk {
namespace {

using namespace std::chrono_literals;

using testing::LocalHttpServer;

// Runs queued main-thread work about every 2 ms until the answer is there or 10 seconds have
// passed, so a lost answer fails the test instead of hanging it. The optional is read without a
// lock, which holds because the callback that fills it runs inside drain(), on this same thread.
template <class Answer>
bool drainUntil(const std::optional<Answer>& answer) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        MainThread::drain();
        std::this_thread::sleep_for(2ms);
    }
    return answer.has_value();
}

// An empty outer optional means that the callback did not run before the deadline; an empty inner
// one means that it ran and reported no location. Callers assert the outer layer before they look
// at the inner one.
std::optional<std::optional<GeoLocation>> lookUp(HttpCountryLookup& lookup) {
    std::optional<std::optional<GeoLocation>> answer;
    lookup.lookup([&](const std::optional<GeoLocation>& location) { answer = location; });
    drainUntil(answer);
    return answer;
}

constexpr const char* kGoodReply =
    R"({"status":"success","country":"Canada","countryCode":"CA","region":"QC","regionName":"Quebec",)"
    R"("city":"Montreal","zip":"H1K","lat":45.6085,"lon":-73.5493,"timezone":"America/Toronto",)"
    R"("isp":"Le Groupe","org":"Videotron","query":"24.48.0.1"})";

TEST(HttpCountryLookup, a_good_reply_gives_the_location) {
    LocalHttpServer server;
    server.reply(kGoodReply);
    HttpCountryLookup lookup(server.url("/geo"));
    auto answer = lookUp(lookup);
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(answer->has_value());
    // The first star takes the callback's answer, the second the location inside it. Both layers
    // were checked with ASSERT, which leaves the test on failure, so neither star meets an empty
    // optional.
    const GeoLocation& where = **answer;
    EXPECT_EQ(where.country, "Canada");
    EXPECT_EQ(where.countryCode, "CA");
    EXPECT_EQ(where.city, "Montreal");
    EXPECT_DOUBLE_EQ(where.lat, 45.6085);
    EXPECT_DOUBLE_EQ(where.lon, -73.5493);
    EXPECT_EQ(where.timezone, "America/Toronto");
    EXPECT_EQ(where.query, "24.48.0.1");
}

TEST(HttpCountryLookup, an_unusable_reply_gives_no_location_and_an_error) {
    struct Case {
        std::string body;
        std::string error;
    };
    // The error text shows which check turned a body down: parsing, the outermost type, a member's
    // type, the country, its length or the nesting. A reply with a "fail" status has no country
    // member and so ends in the same error as an empty country.
    const std::vector<Case> cases = {
        {"<html>busy</html>", "Country lookup reply rejected: the reply is not JSON"},
        {"[\"Canada\"]", "Country lookup reply rejected: the reply is not a JSON object"},
        {R"({"country": 42})", "Country lookup reply rejected: \"country\" is not a text"},
        {R"({"country": "Canada", "lat": "north"})",
         "Country lookup reply rejected: \"lat\" is not a number"},
        {R"({"status": "fail", "message": "private range"})",
         "Country lookup reply rejected: it names no country"},
        {R"({"country": ""})", "Country lookup reply rejected: it names no country"},
        {"{\"country\": \"" + std::string(300, 'x') + "\"}",
         "Country lookup reply rejected: \"country\" is too long"},
        {"{\"country\": \"Canada\", \"x\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
         "Country lookup reply rejected: the reply is nested deeper than 4 levels"},
    };
    LocalHttpServer server;
    HttpCountryLookup lookup(server.url("/geo"));
    for (const Case& c : cases) {
        // The last body is over 10,000 characters long, so the trace shows just its beginning.
        SCOPED_TRACE(c.body.substr(0, 60));
        server.reply(c.body);
        // A new capture for each body keeps an error logged for an earlier one from satisfying the
        // check below; two of the cases expect the same text.
        LogCapture log;
        auto answer = lookUp(lookup);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->has_value());
        EXPECT_TRUE(log.has(LogLevel::Error, c.error));
    }
}

TEST(HttpCountryLookup, a_huge_reply_is_cut_off_and_gives_no_location) {
    LocalHttpServer server;
    // The body is well-formed and names a country, so its size of more than 204,800 characters is
    // the one reason to refuse it. The expected text is "failed" and not "reply rejected", which
    // sets this case apart from the unusable bodies above.
    server.reply("{\"country\": \"Canada\", \"pad\": \"" + std::string(200 * 1024, 'x') + "\"}");
    HttpCountryLookup lookup(server.url("/geo"));
    LogCapture log;
    auto answer = lookUp(lookup);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(log.contains("Country lookup failed: "));
}

TEST(HttpCountryLookup, no_server_or_no_address_gives_no_location) {
    int port = 0;
    {
        // The server picks a free port and gives it up at the end of this scope, which leaves an
        // address where nothing is listening any more.
        LocalHttpServer gone;
        port = gone.port();
    }
    HttpCountryLookup unreachable("http://127.0.0.1:" + std::to_string(port) + "/geo");
    LogCapture log;
    auto answer = lookUp(unreachable);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(log.contains("Country lookup failed: "));

    HttpCountryLookup none("");
    std::optional<std::optional<GeoLocation>> at_once;
    // With an empty address there is no request to wait for, yet the callback must not run inside
    // lookup(). Callers can thus rely on the same order of events for every address, and one drain
    // is enough to deliver the answer.
    none.lookup([&](const std::optional<GeoLocation>& location) { at_once = location; });
    EXPECT_FALSE(at_once.has_value()) << "even a lookup with no address answers on the main thread";
    MainThread::drain();
    ASSERT_TRUE(at_once.has_value());
    EXPECT_FALSE(at_once->has_value());
    EXPECT_EQ(io::WebRequest::inFlight(), 0u);
}

TEST(HttpConnectivityCheck, connected_exactly_when_the_probe_gets_an_answer) {
    LocalHttpServer server;
    server.reply("ok");
    // Returns the optional itself and not a plain bool: an empty optional equals neither true nor
    // false, so a probe that never answers fails whichever value is expected.
    auto probe = [](const std::string& url) {
        HttpConnectivityCheck check(url);
        std::optional<bool> connected;
        check.probe([&](bool ok) { connected = ok; });
        drainUntil(connected);
        return connected;
    };
    EXPECT_EQ(probe(server.url("/geo")), true);
    // The server does respond here, but with 404, and that counts as not connected.
    EXPECT_EQ(probe(server.url("/missing")), false);
    EXPECT_EQ(probe(""), false);
}

}  // namespace
}  // namespace engine::sdk
