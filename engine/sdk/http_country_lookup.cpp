/*
 * Fetches a JSON reply over HTTP and turns it into a GeoLocation, checking size, nesting, types
 * and text lengths on the way. lookup() starts the request, and its response callback hands the
 * body to parseReply(). Two tables tie JSON keys to members, so one loop per value type reads all
 * the fields. A failure is logged and reaches the caller as an empty optional, without the reason.
 */
#include "engine/sdk/http_country_lookup.h"

#include <chrono>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/sdk/json_files.h"

namespace engine::sdk {

namespace {

// The fields are read from the top level of the object, so little nesting is needed.
constexpr int kMaxReplyDepth = 4;
constexpr std::chrono::milliseconds kTimeout{10000};

// Pairs a key with a pointer to the member it fills; another text field needs only a new table
// row.
struct TextField {
    const char* key;
    std::string GeoLocation::*member;
};

constexpr TextField kTextFields[] = {
    {"city", &GeoLocation::city},
    {"country", &GeoLocation::country},
    {"countryCode", &GeoLocation::countryCode},
    {"isp", &GeoLocation::isp},
    {"org", &GeoLocation::org},
    {"query", &GeoLocation::query},
    {"region", &GeoLocation::region},
    {"regionName", &GeoLocation::regionName},
    {"status", &GeoLocation::status},
    {"timezone", &GeoLocation::timezone},
    {"zip", &GeoLocation::zip},
};

struct NumberField {
    const char* key;
    double GeoLocation::*member;
};

constexpr NumberField kNumberFields[] = {{"lat", &GeoLocation::lat}, {"lon", &GeoLocation::lon}};

}  // namespace

std::optional<GeoLocation> HttpCountryLookup::parseReply(std::string_view body, std::string& error) {
    // Checked before parsing, so an oversized body costs no parse; lookup() puts the same cap on
    // the download.
    if (body.size() > kMaxReplyBytes) {
        error = "the reply is too large";
        return std::nullopt;
    }
    std::optional<nlohmann::json> reply = parseUntrustedJson(body, kMaxReplyDepth, error);
    if (!reply) {
        // The parser's message has to read on from "the reply is".
        error = "the reply is " + error;
        return std::nullopt;
    }
    if (!reply->is_object()) {
        error = "the reply is not a JSON object";
        return std::nullopt;
    }
    GeoLocation location;
    for (const TextField& field : kTextFields) {
        auto it = reply->find(field.key);
        // A missing or null field is no error and leaves the member at its default, an empty text
        // or 0.0. A value of the wrong type rejects the whole reply instead.
        if (it == reply->end() || it->is_null()) {
            continue;
        }
        if (!it->is_string()) {
            error = fmt::format("\"{}\" is not a text", field.key);
            return std::nullopt;
        }
        std::string text = it->get<std::string>();
        // The length counts bytes, not characters, so an accented letter in UTF-8 takes two.
        if (text.size() > kMaxTextLength) {
            error = fmt::format("\"{}\" is too long", field.key);
            return std::nullopt;
        }
        location.*field.member = std::move(text);
    }
    for (const NumberField& field : kNumberFields) {
        auto it = reply->find(field.key);
        if (it == reply->end() || it->is_null()) {
            continue;
        }
        // Integers pass too: 52 is stored as 52.0.
        if (!it->is_number()) {
            error = fmt::format("\"{}\" is not a number", field.key);
            return std::nullopt;
        }
        location.*field.member = it->get<double>();
    }
    // Without a country the reply is no answer: an empty name would match every tier list.
    if (location.country.empty()) {
        error = "it names no country";
        return std::nullopt;
    }
    return location;
}

void HttpCountryLookup::lookup(Done done) {
    // Finished requests are cleared out here, at the next lookup, while running ones stay in the
    // list.
    m_requests.remove_if([](const io::WebRequest& request) { return request.isDone(); });
    if (m_url.empty()) {
        Log::info("Country lookup: no address is set, so there is no country data");
        // Posted to the main thread, so the caller gets its answer through the callback here as
        // well.
        MainThread::post([done = std::move(done)] {
            if (done) {
                done(std::nullopt);
            }
        });
        return;
    }
    io::WebRequestLimits limits;
    limits.maxBodyBytes = kMaxReplyBytes;
    limits.timeout = kTimeout;
    m_requests.push_back(io::WebRequest::get(
        m_url,
        [done = std::move(done)](const io::WebResponse& response) {
            // Stays empty on both failure paths, so done is called once with either a full
            // location or nothing.
            std::optional<GeoLocation> location;
            if (response.isError) {
                Log::error(fmt::format("Country lookup failed: {}", response.errorText));
            } else {
                std::string error;
                location = parseReply(response.body, error);
                if (!location) {
                    Log::error(fmt::format("Country lookup reply rejected: {}", error));
                }
            }
            if (done) {
                done(location);
            }
        },
        limits));
}

}  // namespace engine::sdk
