#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "hosts/headless/shooter_skill.h"

namespace game {
class LevelMeta;
class MissionMenuRegionUi;
}  // namespace game

namespace hosts {

class ScriptRunner;

/// Plays the campaign from a fresh save through the main menu's own buttons, as a player does: it
/// plays the tutorial, takes the next contract on the missions screen, waits for energy by moving
/// the clock on, raises or replaces its rifle on the upgrade and arsenal screens before a contract
/// its rifle falls short of, repairs its car in the garage before a drive, and takes the region's
/// side missions when its rifle is already good enough for them. It writes a line per mission
/// played and one with the totals, and stops at the first mission the game has no scene for.
class CampaignBot {
public:
    /// Attempts at one mission before the bot gives the campaign up.
    static constexpr int kAttemptsPerMission = 8;
    /// Attempts at a side mission before the bot leaves it.
    static constexpr int kAttemptsPerSideMission = 2;

    /// `runner` runs the session's own commands (the clock); `skill` may be null for the precise
    /// shooter; all must outlive the bot. `write` takes each output line.
    /// `regions` > 0 plays only the campaign's first regions; their chains won, the campaign is done.
    CampaignBot(engine::automation::Driver& driver, ScriptRunner& runner, ShooterSkill* skill,
                std::function<void(const nlohmann::json&)> write, int regions = 0);

    /// Plays until the campaign is done, a mission is not playable yet, or one is lost too often.
    /// Returns the totals line (also written): "cleared" true when every main chain was won, "stopped"
    /// naming the mission not playable yet, "gaveUp" the mission lost too often.
    nlohmann::json play();

private:
    std::shared_ptr<game::LevelMeta> nextContract() const;
    void playContract(const std::shared_ptr<game::LevelMeta>& level);
    void playTutorial();
    /// Taps the widget once the menus let a touch reach it: tutorial steps continued, offers
    /// declined and notices closed first.
    void tapThrough(const std::string& path);
    /// Continues tutorial steps and closes the popups that wait over the menu; true when one was.
    bool clearOverlays();
    /// Says yes to the question the shop asks before it spends, when it asks one.
    void confirmPurchase();
    void goToWindow(const std::string& window);
    void selectOnMissionsScreen(const game::LevelMeta& level);
    void openWayBack();
    void scrollIntoView(const game::MissionMenuRegionUi& chain, const engine::GameObject& button);
    void prepareRifle(const game::LevelMeta& level);
    void equipBestOwnedRifle();
    bool upgradeTowards(const game::LevelMeta& level);
    bool buyRifleFor(const game::LevelMeta& level);
    void repairCar();
    void waitForEnergy(int needed);
    void startSelected(const game::LevelMeta& level);
    bool mainChainCleared(int region) const;
    bool rifleMeets(const game::LevelMeta& level) const;
    bool done(const game::LevelMeta& level) const;

    engine::automation::Driver& m_driver;
    ScriptRunner& m_runner;
    ShooterSkill* m_skill;
    std::function<void(const nlohmann::json&)> m_write;

    double m_waitedSeconds = 0;                    ///< clock moved on for energy before the current mission
    long long m_spent = 0;                         ///< money spent before the current mission
    const game::LevelMeta* m_preparing = nullptr;  ///< the contract the rifle is being readied for
    bool m_backOpened = false;
    nlohmann::json m_totals;
    std::map<std::string, int> m_attempts;  ///< losses by mission
    std::set<std::string> m_dropped;        ///< side missions lost too often to try again
    std::set<std::string> m_won;  ///< side missions and a region's last contract stay open after a win
    std::string m_stop;    ///< why the campaign ends before its last mission: a mission not playable yet
    std::string m_gaveUp;  ///< a mission lost too often
    int m_regions;         ///< how many regions, from the first, the bot plays
};

}  // namespace hosts
