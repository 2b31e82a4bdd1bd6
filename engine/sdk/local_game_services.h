#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/game_services.h"
#include "engine/sdk/sdk_settings.h"

namespace engine::sdk {

/// One line of a leaderboard: a player's best score.
struct LeaderboardEntry {
    std::string player;
    std::int64_t score = 0;
};

/// The services screen that is open, for the host to draw.
struct GameServicesPanel {
    enum class Kind { Leaderboard, AllLeaderboards, Achievements };
    Kind kind = Kind::Leaderboard;
    std::string leaderboardId;  ///< for Kind::Leaderboard
};

/// The local game services: a local player signs in (or is refused, as configured); leaderboards keep
/// each player's best score in "leaderboards.json" and achievements their progress in
/// "achievements.json", both in the data folder and rewritten whole. Showing a screen opens a panel.
class LocalGameServices : public GameServices {
public:
    static constexpr const char* kLeaderboardFile = "leaderboards.json";
    static constexpr const char* kAchievementFile = "achievements.json";

    LocalGameServices(GameServicesSettings settings, std::filesystem::path dataDir);

    void activate(bool debugLog) override;
    void authenticate(Answer done) override;
    bool isAuthenticated() const override { return m_authenticated; }
    std::string playerName() const override;
    void reportScore(const std::string& leaderboardId, std::int64_t score, Answer done) override;
    void reportAchievement(const std::string& achievementId, double percent, Answer done) override;
    void showLeaderboard(std::optional<std::string> leaderboardId) override;
    void showAchievements() override;

    bool isActive() const { return m_active; }
    /// The open panel, if any; the host closes it.
    const std::optional<GameServicesPanel>& panel() const { return m_panel; }
    void closePanel() { m_panel.reset(); }

    /// A leaderboard's entries, best first (as stored on disk).
    std::vector<LeaderboardEntry> leaderboard(const std::string& leaderboardId) const;
    /// Every achievement's progress in percent.
    std::map<std::string, double> achievements() const;
    GameServicesSettings& settings() { return m_settings; }

private:
    GameServicesSettings m_settings;
    std::filesystem::path m_dataDir;
    bool m_active = false;
    bool m_debugLog = false;
    bool m_authenticated = false;
    std::optional<GameServicesPanel> m_panel;
};

}  // namespace engine::sdk
