/*
 * Reads the settings of the outside services from JSON into a struct that already holds its
 * defaults. load() gets the text and parse() walks it section by section with a small reader,
 * which overwrites a field when the file has a usable value for it. Nothing here fails towards the
 * caller: a missing file, a broken text or a member of the wrong kind is logged and leaves
 * defaults in place.
 */
#include "engine/sdk/sdk_settings.h"

#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine::sdk {

namespace {

using nlohmann::json;

// Reads one member of an object into `out` when it has the expected kind; a member of another kind
// is reported by its key only, never by its value, since values may be keys.
class SettingsReader {
public:
    // Keeps a view, not a copy, so the source text must outlive the reader.
    explicit SettingsReader(std::string_view source) : m_source(source) {}

    // Finds a member, treating null like a missing one, so writing null in the file silently asks
    // for the default. The pointer leads into `object` and is valid as long as that is.
    static const json* member(const json& object, std::string_view key) {
        if (!object.is_object()) {
            return nullptr;
        }
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }

    // Like number() and flag(), leaves `out` untouched unless the kind fits, which is how the
    // defaults survive. `where` is just the prefix for the warning.
    void text(const json& object, std::string_view key, std::string_view where, std::string& out) const {
        if (const json* value = member(object, key)) {
            if (value->is_string()) {
                out = value->get<std::string>();
            } else {
                wrongKind(where, key, "a text");
            }
        }
    }

    void number(const json& object, std::string_view key, std::string_view where, float& out) const {
        if (const json* value = member(object, key)) {
            if (value->is_number()) {
                // Whole numbers are accepted too, so 3 is read as 3.0.
                out = value->get<float>();
            } else {
                wrongKind(where, key, "a number");
            }
        }
    }

    void flag(const json& object, std::string_view key, std::string_view where, bool& out) const {
        if (const json* value = member(object, key)) {
            if (value->is_boolean()) {
                out = value->get<bool>();
            } else {
                wrongKind(where, key, "true or false");
            }
        }
    }

    void texts(const json& object, std::string_view key, std::string_view where,
               std::vector<std::string>& out) const {
        const json* value = member(object, key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            wrongKind(where, key, "a list of texts");
            return;
        }
        // From here the file's list replaces the default one, so an empty list in the file empties
        // it. Items of another kind are skipped one by one: ["a", 5, "b"] gives "a" and "b" and
        // one warning.
        out.clear();
        for (const json& item : *value) {
            if (item.is_string()) {
                out.push_back(item.get<std::string>());
            } else {
                wrongKind(where, key, "a list of texts");
            }
        }
    }

    // Adds to the table rather than replacing it: names already in `out` stay unless the file
    // gives them a new text.
    void textTable(const json& object, std::string_view key, std::string_view where,
                   std::map<std::string, std::string>& out) const {
        const json* value = member(object, key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_object()) {
            wrongKind(where, key, "an object of texts");
            return;
        }
        for (const auto& [name, item] : value->items()) {
            if (item.is_string()) {
                out[name] = item.get<std::string>();
            } else {
                // The table's own key joins the prefix, so a bad entry "shop" under "links" is
                // reported as "links.shop".
                wrongKind(fmt::format("{}{}.", where, key), name, "a text");
            }
        }
    }

    // Gives an object in every case, so parse() can read from a section without asking whether the
    // file has it.
    const json& section(const json& object, std::string_view key) const {
        // Static because a reference to it is returned; a local one would be gone by then.
        static const json kEmpty = json::object();
        const json* value = member(object, key);
        if (value == nullptr) {
            return kEmpty;
        }
        if (!value->is_object()) {
            wrongKind("", key, "an object");
            return kEmpty;
        }
        return *value;
    }

private:
    // Joins prefix and key into one path, for example "ads.loadSeconds", so the reader of the log
    // can find the member.
    void wrongKind(std::string_view where, std::string_view key, std::string_view expected) const {
        Log::warning(
            fmt::format("{}: \"{}{}\" should be {}; the default is used", m_source, where, key, expected));
    }

    std::string_view m_source;
};

}  // namespace

// An unknown name and a link set to an empty text both give an empty string, so callers cannot
// tell them apart.
std::string SdkSettings::link(std::string_view name) const {
    // The map compares plain std::string keys, so the view has to be copied for the lookup.
    auto it = links.find(std::string(name));
    return it == links.end() ? std::string() : it->second;
}

SdkSettings SdkSettings::parse(std::string_view text, std::string_view source) {
    SdkSettings settings;
    // With exceptions off, a syntax error shows as a discarded value. `root` has to live to the
    // end of the method, as the sections below are references into it.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::error(fmt::format("{}: not a JSON object; the outside services use their defaults", source));
        return settings;
    }
    SettingsReader read(source);

    const json& ads = read.section(root, "ads");
    read.text(ads, "interstitialAdUnitId", "ads.", settings.ads.interstitialAdUnitId);
    read.text(ads, "rewardedAdUnitId", "ads.", settings.ads.rewardedAdUnitId);
    read.texts(ads, "testDeviceIds", "ads.", settings.ads.testDeviceIds);
    read.number(ads, "initialiseSeconds", "ads.", settings.ads.initialiseSeconds);
    read.number(ads, "loadSeconds", "ads.", settings.ads.loadSeconds);
    read.flag(ads, "failLoads", "ads.", settings.ads.failLoads);
    read.number(ads, "interstitialSeconds", "ads.", settings.ads.interstitialSeconds);
    read.number(ads, "rewardedSeconds", "ads.", settings.ads.rewardedSeconds);
    read.flag(ads, "rewardedCompletes", "ads.", settings.ads.rewardedCompletes);
    read.number(ads, "rewardedCloseAfterSeconds", "ads.", settings.ads.rewardedCloseAfterSeconds);

    const json& analytics = read.section(root, "analytics");
    for (const auto& entry : analytics.items()) {
        // The names in this section are not fixed; each one becomes a table of its own. The []
        // creates that table before it is read, so a name whose value is null or of the wrong kind
        // still appears, with no keys.
        read.textTable(analytics, entry.key(), "analytics.", settings.analyticsKeys[entry.key()]);
    }

    const json& cloud = read.section(root, "cloudPlatform");
    read.flag(cloud, "available", "cloudPlatform.", settings.cloudPlatformAvailable);

    const json& gameServices = read.section(root, "gameServices");
    read.text(gameServices, "leaderboardId", "gameServices.", settings.gameServices.leaderboardId);
    read.text(gameServices, "playerName", "gameServices.", settings.gameServices.playerName);
    read.flag(gameServices, "signInSucceeds", "gameServices.", settings.gameServices.signInSucceeds);

    // These members sit at the top level, so their warning prefix is empty.
    read.text(root, "countryLookupUrl", "", settings.countryLookupUrl);
    read.text(root, "connectivityCheckUrl", "", settings.connectivityCheckUrl);
    read.textTable(root, "links", "", settings.links);
    return settings;
}

SdkSettings SdkSettings::load(const std::filesystem::path& file) {
    std::optional<std::string> text = io::readText(file);
    if (!text) {
        Log::error(fmt::format("Service settings {} not found; the outside services use their defaults",
                               file.string()));
        return SdkSettings{};
    }
    // The temporary source text lives until parse() returns, which is long enough for the view the
    // reader keeps.
    return parse(*text, file.string());
}

}  // namespace engine::sdk
