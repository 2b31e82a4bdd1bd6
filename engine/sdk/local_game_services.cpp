/*
 * Plays the part of an online game service with two JSON files and a few flags in memory. Reports
 * need activate() and then a successful authenticate(); each one reads its file, merges the new
 * value and writes the whole file back. Answers are posted to the main thread, so a callback does
 * not run inside the call that asked for it. The queries read the files afresh and the show
 * methods just set the panel, neither asking for a sign-in.
 */
#include "engine/sdk/local_game_services.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/sdk/json_files.h"

namespace engine::sdk {

namespace {

// An empty callback is allowed and posts nothing. The callback is copied into the task, as the
// caller's reference may be gone when it runs.
void answer(const GameServices::Answer& done, bool success) {
    if (done) {
        MainThread::post([done, success] { done(success); });
    }
}

// The entries of one leaderboard in the file, skipping lines someone broke by hand.
std::vector<LeaderboardEntry> entriesOf(const nlohmann::json& board) {
    std::vector<LeaderboardEntry> entries;
    // A board missing from the file arrives here as null and gives an empty list.
    if (!board.is_array()) {
        return entries;
    }
    for (const nlohmann::json& line : board) {
        if (line.is_object() && line.contains("player") && line["player"].is_string() &&
            line.contains("score") && line["score"].is_number_integer()) {
            entries.push_back({line["player"].get<std::string>(), line["score"].get<std::int64_t>()});
        }
    }
    return entries;
}

}  // namespace

LocalGameServices::LocalGameServices(GameServicesSettings settings, std::filesystem::path dataDir)
    : m_settings(std::move(settings)), m_dataDir(std::move(dataDir)) {}

void LocalGameServices::activate(bool debugLog) {
    m_active = true;
    m_debugLog = debugLog;
}

void LocalGameServices::authenticate(Answer done) {
    if (!m_active) {
        Log::warning("Game services: sign-in asked before activation");
        answer(done, false);
        return;
    }
    // Read at each call, so a change made through settings() counts from the next sign-in, and a
    // refused one also ends an earlier sign-in.
    m_authenticated = m_settings.signInSucceeds;
    Log::info(m_authenticated ? fmt::format("Game services: signed in as {}", m_settings.playerName)
                              : std::string("Game services: sign-in refused"));
    answer(done, m_authenticated);
}

std::string LocalGameServices::playerName() const {
    return m_authenticated ? m_settings.playerName : std::string();
}

// Merges the score into the signed-in player's entry, re-sorts the board and rewrites the file
// with the other boards unchanged. Without activation and sign-in it answers false and touches no
// file. The answer tells whether the file was written, not whether the score was a new best.
void LocalGameServices::reportScore(const std::string& leaderboardId, std::int64_t score, Answer done) {
    if (!m_active || !m_authenticated) {
        answer(done, false);
        return;
    }
    const std::filesystem::path file = m_dataDir / kLeaderboardFile;
    nlohmann::json boards = readJsonObjectFile(file);
    // value() throws on anything but an object, which readJsonObjectFile rules out. Lines that
    // entriesOf skips are gone from the file after the write below.
    std::vector<LeaderboardEntry> entries = entriesOf(boards.value(leaderboardId, nlohmann::json()));
    auto mine = std::find_if(entries.begin(), entries.end(),
                             [&](const LeaderboardEntry& e) { return e.player == m_settings.playerName; });
    if (mine == entries.end()) {
        entries.push_back({m_settings.playerName, score});
    } else {
        // With 120 stored, a report of 80 leaves 120 and one of 150 replaces it.
        mine->score = std::max(mine->score, score);
    }
    // Stable, so equal scores keep their order: a new player with 90 lands behind one already
    // listed with 90. leaderboard() relies on this order and does not sort.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    nlohmann::json board = nlohmann::json::array();
    for (const LeaderboardEntry& entry : entries) {
        board.push_back({{"player", entry.player}, {"score", entry.score}});
    }
    boards[leaderboardId] = std::move(board);
    const bool written = writeJsonFile(file, boards);
    if (m_debugLog) {
        Log::debug(fmt::format("Game services: score {} posted to {}", score, leaderboardId));
    }
    answer(done, written);
}

void LocalGameServices::reportAchievement(const std::string& achievementId, double percent, Answer done) {
    if (!m_active || !m_authenticated) {
        answer(done, false);
        return;
    }
    const std::filesystem::path file = m_dataDir / kAchievementFile;
    nlohmann::json progress = readJsonObjectFile(file);
    // The default comes back by value, and binding it to a const reference keeps it alive to the
    // end of the method.
    const nlohmann::json& before = progress.value(achievementId, nlohmann::json());
    double kept = before.is_number() ? before.get<double>() : 0.0;
    // Progress does not fall: with 40 stored, a report of 25 keeps 40. A report of 130 is stored
    // as 100, and a first report of -5 as 0.
    progress[achievementId] = std::clamp(std::max(kept, percent), 0.0, 100.0);
    answer(done, writeJsonFile(file, progress));
}

// Replaces whatever panel was open, as there is a single slot; it stays set until closePanel() or
// another show call.
void LocalGameServices::showLeaderboard(std::optional<std::string> leaderboardId) {
    if (leaderboardId) {
        m_panel = GameServicesPanel{GameServicesPanel::Kind::Leaderboard, *leaderboardId};
        Log::info(fmt::format("Game services: leaderboard {} shown", *leaderboardId));
    } else {
        m_panel = GameServicesPanel{GameServicesPanel::Kind::AllLeaderboards, {}};
        Log::info("Game services: all leaderboards shown");
    }
}

void LocalGameServices::showAchievements() {
    m_panel = GameServicesPanel{GameServicesPanel::Kind::Achievements, {}};
    Log::info("Game services: achievements shown");
}

std::vector<LeaderboardEntry> LocalGameServices::leaderboard(const std::string& leaderboardId) const {
    // Although const, this can change the disk: readJsonObjectFile moves a file it cannot use
    // aside.
    return entriesOf(readJsonObjectFile(m_dataDir / kLeaderboardFile).value(leaderboardId, nlohmann::json()));
}

std::map<std::string, double> LocalGameServices::achievements() const {
    std::map<std::string, double> out;
    // Held in a variable because items() refers to the object it walks; a temporary there would be
    // gone before the loop ran.
    const nlohmann::json progress = readJsonObjectFile(m_dataDir / kAchievementFile);
    for (const auto& [id, value] : progress.items()) {
        if (value.is_number()) {
            out[id] = value.get<double>();
        }
    }
    return out;
}

}  // namespace engine::sdk
