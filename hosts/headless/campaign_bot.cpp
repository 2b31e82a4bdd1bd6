/*
 * Plays the campaign through the menus: it picks the next contract, readies the rifle or the car,
 * selects the mission, waits for energy, presses start and writes a JSON line on how it went, with
 * totals at the end. play() holds the loop and playContract() the steps for one contract;
 * selecting comes after preparing, which may have left the missions screen. Moves between windows
 * go through goToWindow() and tapThrough(), which clear overlays first. The missions won and
 * dropped steer the next pick, and the counters for money spent and time waited start again with
 * each contract.
 */
#include "hosts/headless/campaign_bot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/data/game_data_store.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_meta.h"
#include "game/data/weapon_model.h"
#include "game/data/weapon_state.h"
#include "game/menus/mission_buttons.h"
#include "game/menus/mission_menu_region_ui.h"
#include "game/menus/missions_menu_ui.h"
#include "game/menus/side_mission_cell_ui.h"
#include "game/menus/side_missions_list_ui.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/global_game_controller.h"
#include "hosts/headless/bot.h"
#include "hosts/headless/script_runner.h"

namespace hosts {

namespace {

constexpr const char* kMissionsMenu = "Missions Menu";
constexpr const char* kSideMissionsMenu = "SideMissionsMenu";
constexpr const char* kStatusMenu = "Status Menu";
constexpr const char* kVehiclesMenu = "Vehicles Menu";
constexpr const char* kUpgrades = "Status Menu - Upgrades";
constexpr const char* kArsenal = "Status Menu - Arsenal";
constexpr const char* kRepair = "Vehicles Menu - Repair";
constexpr const char* kContinue = "/Tutorial Canvas/Overlay/Continue";
constexpr const char* kStartButton = "/Menu Canvas/Missions Menu/Info Panel/Start Button";
constexpr const char* kSideStartButton = "/Menu Canvas/SideMissionsMenu/Info Panel/Start Button";
// Limit for startSelected(); the popups it answers on the way count against it as well as the
// load.
constexpr double kSceneLoadSeconds = 60.0;
// Regions are numbered from 0, so the numbers run from 0 to 2.
constexpr int kRegions = 3;
// Bounds the loops that step through the menus, so a window that does not come ends in an error or
// a return and not in an endless run.
constexpr int kMenuSteps = 60;

using UpgradeType = game::Utilities::UpgradeType;
// The order is a preference: upgradeTowards() takes the first part whose next level helps, so
// Muzzle goes before Ammo when both would. The strings are the first word of the part buttons'
// names in the upgrades window.
constexpr std::pair<UpgradeType, const char*> kParts[] = {
    {UpgradeType::Muzzle, "Muzzle"}, {UpgradeType::Ammo, "Ammo"},   {UpgradeType::Body, "Body"},
    {UpgradeType::Grip, "Grip"},     {UpgradeType::Scope, "Scope"}, {UpgradeType::Clip, "Clip"}};

game::GlobalGameController& controller() {
    return *game::GlobalGameController::Instance();
}
game::GlobalDataHandler& store() {
    return *game::GlobalDataHandler::Instance();
}

// A recommendation of 0 (or none) asks for nothing.
bool asks(float wanted) {
    return !std::isnan(wanted) && wanted > 0.0f;
}

/// Per figure, whether the rifle falls short of the recommendation.
struct Shortfall {
    bool damage = false, zoom = false, clip = false, range = false, reload = false, stability = false;

    // Reload time is the one figure where less is better, so its comparison runs the other way.
    // Matching a recommendation exactly is enough: damage 50 against a wanted 50 is no shortfall,
    // 49 is.
    Shortfall(const game::WeaponStats& have, const game::LevelRequirements& req) {
        const auto below = [](std::optional<std::int32_t> wanted, float value) {
            return wanted && *wanted > 0 && value < static_cast<float>(*wanted);
        };
        damage = below(req.reqDamage, have.damage);
        zoom = below(req.reqZoom, static_cast<float>(have.zoomValue));
        clip = below(req.reqClip, static_cast<float>(have.clipSize));
        range = below(req.reqRange, have.range);
        reload = asks(req.reqReloadTime) && have.reloadTime > req.reqReloadTime;
        stability = asks(req.reqStability) && have.stability < req.reqStability;
    }
    bool any() const { return damage || zoom || clip || range || reload || stability; }
};

// A mission that recommends nothing is met by every rifle.
bool meets(const game::WeaponStats& have, const game::LevelRequirements& req) {
    return !Shortfall(have, req).any();
}

// Whether the next level raises a figure the rifle is short of.
bool raisesShortFigure(const game::WeaponStats& now, const game::WeaponStats& next,
                       const game::LevelRequirements& req) {
    const Shortfall shortOf(now, req);
    // Only figures that are short count. With damage at 40 of a wanted 50 and zoom already
    // sufficient, a level that raises zoom alone gives false, so no money goes into it.
    return (shortOf.damage && next.damage > now.damage) || (shortOf.zoom && next.zoomValue > now.zoomValue) ||
           (shortOf.clip && next.clipSize > now.clipSize) || (shortOf.range && next.range > now.range) ||
           (shortOf.reload && next.reloadTime < now.reloadTime) ||
           (shortOf.stability && next.stability > now.stability);
}

nlohmann::json statsJson(const game::WeaponStats& stats) {
    return {{"damage", stats.damage}, {"range", stats.range},         {"zoom", stats.zoomValue},
            {"clip", stats.clipSize}, {"stability", stats.stability}, {"reload", stats.reloadTime}};
}

nlohmann::json requirementsJson(const game::LevelRequirements& req) {
    // Starts as an object so that a mission without recommendations yields {} and not null. The
    // whole-number figures are written whenever present, a zero included; stability and reload
    // time only when above zero.
    nlohmann::json line = nlohmann::json::object();
    const auto put = [&line](const char* name, std::optional<std::int32_t> value) {
        if (value) {
            line[name] = *value;
        }
    };
    put("damage", req.reqDamage);
    put("range", req.reqRange);
    put("zoom", req.reqZoom);
    put("clip", req.reqClip);
    if (asks(req.reqStability)) {
        line["stability"] = req.reqStability;
    }
    if (asks(req.reqReloadTime)) {
        line["reload"] = req.reqReloadTime;
    }
    return line;
}

std::string keyOf(const game::LevelMeta& level) {
    return level.LevelInfo().completeKey;
}

bool cleared(const game::LevelMeta& level) {
    return store().IsLevelStatusEqualTo(keyOf(level), game::LevelLockState::Cleared);
}

// Tests for exactly this state, so a mission already cleared does not count as unlocked.
bool unlocked(const game::LevelMeta& level) {
    return store().IsLevelStatusEqualTo(keyOf(level), game::LevelLockState::Unlocked);
}

// Sorted by level number, because nextContract() takes the first unfinished mission and
// playTutorial() the front one. The result is empty when the region has no mission of that type.
std::vector<std::shared_ptr<game::LevelMeta>> missionsOf(int region, game::LevelTypeEnum type) {
    std::vector<std::shared_ptr<game::LevelMeta>> all;
    for (const auto& [key, level] : store().allLevels()) {
        if (level && level->LevelInfo().regionNumber == region && level->LevelInfo().levelType == type) {
            all.push_back(level);
        }
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a->LevelInfo().levelNumber < b->LevelInfo().levelNumber;
    });
    return all;
}

// A value that is not a string, null included, comes back empty, so callers can compare window and
// popup names without checking the type.
std::string read(engine::automation::Driver& driver, const std::string& target) {
    const nlohmann::json value = driver.read(target);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// An object that exists but is not active in the hierarchy counts as not shown, the same as one
// that is not found.
bool shown(engine::automation::Driver& driver, const std::string& path) {
    engine::GameObject* object = driver.find(path);
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

// A region count of zero or less means all of them, and a larger one is capped: 0 and 5 both
// become 3, while 2 stays 2. The skill may be null.
CampaignBot::CampaignBot(engine::automation::Driver& driver, ScriptRunner& runner, ShooterSkill* skill,
                         std::function<void(const nlohmann::json&)> write, int regions)
    : m_driver(driver),
      m_runner(runner),
      m_skill(skill),
      m_write(std::move(write)),
      m_regions(regions > 0 ? std::min(regions, kRegions) : kRegions) {
    // Each sum must be here from the start: startSelected() reads it back with get() before adding
    // to it, and get() for a number throws on a null value.
    m_totals = {{"missions", 0},    {"won", 0},        {"lost", 0},
                {"moneyEarned", 0}, {"moneySpent", 0}, {"energyWaitedSeconds", 0.0}};
}

// Plays one contract a pass until none is left, the next one has no scene, or a main mission has
// been lost too often. The totals are written in each of these cases, but an exception from a
// contract goes to the caller without them.
nlohmann::json CampaignBot::play() {
    m_driver.runFrames(40);
    clearOverlays();
    playTutorial();
    // Becomes true only when nextContract() finds nothing left in the regions asked for. Within
    // play() it hides the helper function of the same name.
    bool cleared = false;
    while (m_stop.empty() && m_gaveUp.empty()) {
        const std::shared_ptr<game::LevelMeta> level = nextContract();
        if (!level) {
            cleared = true;
            break;
        }
        // nextContract() already passes over side missions without a scene, so it is a main
        // mission that stops the run here: the chain cannot go on past it.
        if (m_driver.engine().buildIndexOf(keyOf(*level)) < 0) {
            m_stop = fmt::format("{} ({}) is not playable yet: the game has no scene for it", keyOf(*level),
                                 level->LevelInfo().levelName);
            break;
        }
        playContract(level);
    }
    nlohmann::json totals = m_totals;
    totals["event"] = "totals";
    totals["skill"] = m_skill != nullptr ? m_skill->skill() : 1.0;
    totals["cleared"] = cleared;
    int regionsCleared = 0;
    // Counts from the first region and stops at the first unfinished one: with regions 0 and 2
    // done but not 1, the figure is 1. It looks at all regions, not only those the bot was asked
    // to play.
    while (regionsCleared < kRegions && mainChainCleared(regionsCleared)) {
        ++regionsCleared;
    }
    totals["regionsCleared"] = regionsCleared;
    totals["money"] = controller().getMoney();
    totals["gold"] = controller().getGold();
    totals["xp"] = controller().getCurrentXp();
    totals["level"] = controller().getCurrentLevel();
    totals["rifle"] = controller().getEquipedWeaponKey();
    if (!m_stop.empty()) {
        totals["stopped"] = m_stop;
    }
    if (!m_gaveUp.empty()) {
        totals["gaveUp"] = m_gaveUp;
    }
    m_write(totals);
    return totals;
}

// A later region is reached only once the main chain of the one before is done; side missions left
// over do not hold it up. The search starts from region 0 on each call, so a side mission passed
// over for want of a better rifle can be picked after an upgrade made for a main mission.
std::shared_ptr<game::LevelMeta> CampaignBot::nextContract() const {
    for (int region = 0; region < m_regions; ++region) {
        // A side mission the rifle is already good for pays without costing anything first.
        for (const auto& side : missionsOf(region, game::LevelTypeEnum::SideMissions)) {
            // Dropped missions are those lost too often. Car levels skip the rifle test, as the
            // rifle plays no part in readying them.
            if (unlocked(*side) && m_won.count(keyOf(*side)) == 0 && m_dropped.count(keyOf(*side)) == 0 &&
                m_driver.engine().buildIndexOf(keyOf(*side)) >= 0 &&
                (side->LevelInfo().isCarLevel || rifleMeets(*side))) {
                return side;
            }
        }
        for (const auto& main : missionsOf(region, game::LevelTypeEnum::MainMissions)) {
            if (!done(*main)) {
                return main;
            }
        }
    }
    return nullptr;
}

bool CampaignBot::mainChainCleared(int region) const {
    const auto chain = missionsOf(region, game::LevelTypeEnum::MainMissions);
    // all_of is true for an empty range, so a region without main missions counts as cleared.
    return std::all_of(chain.begin(), chain.end(), [this](const auto& level) { return done(*level); });
}

bool CampaignBot::done(const game::LevelMeta& level) const {
    // A region's last contract opens itself again when won, so the bot also goes by what it won.
    return cleared(level) || m_won.count(keyOf(level)) > 0;
}

bool CampaignBot::rifleMeets(const game::LevelMeta& level) const {
    const auto& rifle = controller().equippedWeaponState;
    // With no rifle equipped this is false, which sends prepareRifle() on to look for one.
    return rifle && meets(rifle->currentWeaponStats, level.Requirements());
}

void CampaignBot::playTutorial() {
    const auto first = missionsOf(0, game::LevelTypeEnum::MainMissions);
    // When the first mission is cleared already, play() goes straight on to the contracts.
    if (first.empty() || cleared(*first.front())) {
        return;
    }
    // A new player's play button goes straight into the tutorial mission.
    goToWindow("Main Menu");
    // Set on the controller directly, since the play button is pressed from the main menu without
    // a visit to the missions screen. The counters are reset here too, because playContract() is
    // not involved.
    controller().SetThisLevel(first.front());
    m_spent = 0;
    m_waitedSeconds = 0;
    tapThrough("/Menu Canvas/Main Menu/Buttons/Play");
    startSelected(*first.front());
}

void CampaignBot::playContract(const std::shared_ptr<game::LevelMeta>& level) {
    m_spent = 0;
    m_waitedSeconds = 0;
    if (level->LevelInfo().isCarLevel) {
        repairCar();
    } else {
        prepareRifle(*level);
    }
    selectOnMissionsScreen(*level);
    // A mission that names no energy cost counts as costing 0.
    const int energy = level->Requirements().reqEnergy.value_or(0);
    if (controller().getCurrentEnergy() < energy) {
        waitForEnergy(energy);
    }
    const bool side = level->LevelInfo().levelType == game::LevelTypeEnum::SideMissions;
    // The two screens have a start button each; this must be the one of the screen
    // selectOnMissionsScreen() ended on.
    tapThrough(side ? kSideStartButton : kStartButton);
    startSelected(*level);
}

// Expects the start button to have just been tapped. It waits for the scene, plays the mission,
// writes its line, adds it to the totals and notes the win or the loss for the next pick.
void CampaignBot::startSelected(const game::LevelMeta& level) {
    const std::string key = keyOf(level);
    // The start may still ask: a rifle short of the recommendation (the bot goes anyway, having
    // bought what it could), the one-time pass (declined).
    const bool loaded = m_driver.waitUntil(
        [&] {
            // The scene bears the level key as its name, which is also why play() can look the key
            // up among the built scenes.
            if (m_driver.engine().activeScene().name() == key) {
                return true;
            }
            // This condition acts as well as tests: each check answers at most one popup and
            // returns false, so the next check looks afresh at what has come up.
            if (read(m_driver, "MainMenuUINavigator.topPopupName()") == "Requirements" &&
                shown(m_driver, "/Popup Canvas/Requirements/Window/Start")) {
                tapThrough("/Popup Canvas/Requirements/Window/Start");
            } else if (shown(m_driver, "/Popup Canvas/InfoPopUp/Window/No")) {
                tapThrough("/Popup Canvas/InfoPopUp/Window/No");
            } else if (shown(m_driver, kContinue)) {
                clearOverlays();
            }
            return false;
        },
        kSceneLoadSeconds);
    if (!loaded) {
        throw BotError(fmt::format(
            "the start button of {} did not load its scene (scene: {}, window: {}, popup: {})", key,
            m_driver.engine().activeScene().name(), read(m_driver, "MainMenuUINavigator.currentWindowName()"),
            read(m_driver, "MainMenuUINavigator.topPopupName()")));
    }
    const BotReport report = Bot(m_driver, m_skill).playLoaded(key);
    m_driver.runFrames(2);
    const auto& rifle = controller().equippedWeaponState;
    nlohmann::json line = {{"event", "mission"},
                           {"mission", key},
                           {"name", level.LevelInfo().levelName},
                           {"region", level.LevelInfo().regionNumber},
                           {"side", level.LevelInfo().levelType == game::LevelTypeEnum::SideMissions},
                           {"driving", level.LevelInfo().isCarLevel},
                           {"outcome", report.won ? "won" : "lost"},
                           {"endText", report.endText},
                           {"shotsFired", report.shotsFired},
                           {"kills", report.kills},
                           {"moneyEarned", report.moneyPaid},
                           {"moneySpent", m_spent},
                           {"money", controller().getMoney()},
                           {"gold", controller().getGold()},
                           {"xp", controller().getCurrentXp()},
                           {"level", controller().getCurrentLevel()},
                           {"rifle", controller().getEquipedWeaponKey()},
                           {"energyWaitedSeconds", m_waitedSeconds}};
    // A driving mission reports the car and the others the rifle, with its figures beside the
    // recommended ones so that a loss can be judged against them.
    if (report.driving) {
        line["car"] = controller().getEquipedCarKey();
        line["carHealth"] = report.carHealth;
    } else if (rifle) {
        line["stats"] = statsJson(rifle->currentWeaponStats);
        line["recommended"] = requirementsJson(level.Requirements());
    }
    m_write(line);
    m_totals["missions"] = m_totals["missions"].get<int>() + 1;
    m_totals[report.won ? "won" : "lost"] = m_totals[report.won ? "won" : "lost"].get<int>() + 1;
    m_totals["moneyEarned"] = m_totals["moneyEarned"].get<long long>() + report.moneyPaid;
    m_totals["moneySpent"] = m_totals["moneySpent"].get<long long>() + line["moneySpent"].get<long long>();
    m_totals["energyWaitedSeconds"] = m_totals["energyWaitedSeconds"].get<double>() + m_waitedSeconds;
    if (report.won) {
        m_won.insert(key);
    }
    if (!report.won) {
        // A mission not seen before starts at 0, so its first loss makes this 1. Losses add up
        // over the whole run and need not follow one another.
        int& attempts = m_attempts[key];
        ++attempts;
        if (line["side"].get<bool>()) {
            // A side mission that keeps going wrong does not pay; the chain goes on without it.
            if (attempts >= kAttemptsPerSideMission) {
                m_dropped.insert(key);
            }
        } else if (attempts >= kAttemptsPerMission) {
            // Filling this text is what ends the loop in play(): the chain cannot pass a main
            // mission that is not won.
            m_gaveUp = fmt::format("{} was lost {} times", key, attempts);
        }
    }
    clearOverlays();
}

// Handles one overlay a pass until none it knows is up, and returns whether there was one. Other
// popups, such as the requirements one, are left to the callers that need them. If overlays keep
// coming it gives up after kMenuSteps passes and returns true.
bool CampaignBot::clearOverlays() {
    bool any = false;
    for (int step = 0; step < kMenuSteps; ++step) {
        // The optional tells whether a notice is up, the pointer inside it whether it has a
        // button. One without a button is waited out, half a second a pass.
        if (const std::optional<engine::GameObject*> notice = shownNotice(m_driver)) {
            // An unlock notice slides over the menu a while; its button, when it has one, puts it away.
            if (*notice != nullptr) {
                m_driver.tap(engine::automation::Driver::pathOf(**notice));
            }
            m_driver.runRealSeconds(0.5);
        } else if (shown(m_driver, kContinue)) {
            // The step's text animates in before its button takes a touch.
            m_driver.runRealSeconds(1.0);
            m_driver.tap(kContinue);
        } else if (const std::string popup = read(m_driver, "MainMenuUINavigator.topPopupName()");
                   popup == "Level Up" && shown(m_driver, "/Popup Canvas/Level Up/Window/OK")) {
            m_driver.tap("/Popup Canvas/Level Up/Window/OK");
        } else if (popup == "Daily Reward" &&
                   shown(m_driver, "/Popup Canvas/Daily Reward/Claim Panel/Window/Later")) {
            // The bot plays on what it earns in missions: the daily reward is left unclaimed.
            m_driver.tap("/Popup Canvas/Daily Reward/Claim Panel/Window/Later");
        } else {
            return any;
        }
        any = true;
        m_driver.runFrames(2);
    }
    return any;
}

void CampaignBot::confirmPurchase() {
    // The menu's confirm window opens over everything with an animation; a short wait tells a shop
    // that asks from one that spends at once.
    constexpr const char* kYes = "/Popup Canvas/Confirm/Window/Yes";
    // When no window appears within the second this returns quietly, so callers must check money
    // or ownership to learn whether the purchase went through.
    if (m_driver.waitUntil([this] { return shown(m_driver, kYes); }, 1.0)) {
        tapThrough(kYes);
        // Lets the window go away first, so that it does not cover whatever is tapped next.
        m_driver.waitUntil([this] { return !shown(m_driver, kYes); }, 2.0);
    }
}

void CampaignBot::tapThrough(const std::string& path) {
    clearOverlays();
    // Makes up to eleven tries, numbered 0 to 10, with half a second between them; the error of
    // the last one goes to the caller. Only a DriverError is retried.
    for (int attempt = 0;; ++attempt) {
        try {
            m_driver.tap(path);
            m_driver.runFrames(2);
            return;
        } catch (const engine::automation::DriverError&) {
            // Something is over the widget for a moment: a window sliding in, a step appearing.
            if (attempt >= 10) {
                throw;
            }
            m_driver.runRealSeconds(0.5);
            clearOverlays();
        }
    }
}

// Makes one move a pass, chosen from the window showing now, so it can start anywhere and recover
// when a tap leads elsewhere. From the main menu to the repair window the moves are Play, Vehicles
// and Repair. Throws BotError when the steps run out.
void CampaignBot::goToWindow(const std::string& window) {
    for (int step = 0; step < kMenuSteps; ++step) {
        clearOverlays();
        const std::string current = read(m_driver, "MainMenuUINavigator.currentWindowName()");
        if (current == window) {
            m_driver.runRealSeconds(0.5);
            return;
        }
        const bool viaStatus = window == kMissionsMenu || window == kUpgrades || window == kArsenal ||
                               window == kVehiclesMenu || window == kRepair || window == kStatusMenu ||
                               window == kSideMissionsMenu;
        // The moves towards the target are tested before the back button, which would otherwise
        // lead away from it whenever it is shown.
        if (current == "Main Menu" && viaStatus) {
            tapThrough("/Menu Canvas/Main Menu/Buttons/Play");
        } else if (current == kStatusMenu && window != kStatusMenu && window != "Main Menu") {
            // The side missions have no entry of their own here: they fall to "Missions", and a
            // later pass goes on from the missions screen.
            const char* button = window == kUpgrades                            ? "Upgrades"
                                 : window == kArsenal                           ? "Arsenal"
                                 : window == kVehiclesMenu || window == kRepair ? "Vehicles"
                                                                                : "Missions";
            tapThrough(fmt::format("/Menu Canvas/Status Menu/{}", button));
        } else if (current == kVehiclesMenu && window == kRepair) {
            tapThrough("/Menu Canvas/Vehicles Menu/Repair");
        } else if (current == kMissionsMenu && window == kSideMissionsMenu) {
            tapThrough("/Menu Canvas/Missions Menu/Side Missions");
        } else if (shown(m_driver, "/Menu Canvas/Top Bar/BackButton")) {
            tapThrough("/Menu Canvas/Top Bar/BackButton");
        } else if (current == kMissionsMenu && m_preparing != nullptr && !m_backOpened) {
            // Tried only while a rifle is being prepared, as it needs that contract's start
            // button. Once tried, m_backOpened keeps this branch shut and Escape is the move left.
            openWayBack();
        } else {
            m_driver.key("Escape");
            m_driver.runFrames(2);
        }
        m_driver.runRealSeconds(0.5);
    }
    throw BotError(fmt::format("the menus did not lead to {} (at {}, tutorial {}, popup {})", window,
                               read(m_driver, "MainMenuUINavigator.currentWindowName()"),
                               read(m_driver, "MainMenuCanvasTutorialUI.runningTutorial()"),
                               read(m_driver, "MainMenuUINavigator.topPopupName()")));
}

void CampaignBot::openWayBack() {
    // While the menu tutorials are not all done the missions screen hides its back button; the last
    // of them shows on the requirements popup of a contract the rifle falls short of. Its cancel
    // leaves the popup, spending nothing, with the tutorials done.
    m_backOpened = true;
    // The flag is set before this call because the call comes back into goToWindow(), which could
    // otherwise enter openWayBack() again.
    selectOnMissionsScreen(*m_preparing);
    const bool side = m_preparing->LevelInfo().levelType == game::LevelTypeEnum::SideMissions;
    tapThrough(side ? kSideStartButton : kStartButton);
    // Pauses a quarter of a second a pass, so 15 seconds in all over 60 passes. Running out is no
    // error here; goToWindow() carries on and reports it if the way stays shut.
    for (int step = 0;
         step < kMenuSteps && read(m_driver, "MainMenuUINavigator.topPopupName()") != "Requirements";
         ++step) {
        if (shown(m_driver, "/Popup Canvas/InfoPopUp/Window/No")) {
            tapThrough("/Popup Canvas/InfoPopUp/Window/No");
        }
        m_driver.runRealSeconds(0.25);
    }
    clearOverlays();
    if (shown(m_driver, "/Popup Canvas/Requirements/Window/Cancel")) {
        tapThrough("/Popup Canvas/Requirements/Window/Cancel");
    }
    // A side contract leaves the bot on the side missions screen, one window further in than where
    // goToWindow() began this detour.
    if (side) {
        goToWindow(kMissionsMenu);
    }
}

// Ends with the mission selected on the missions screen, or on the side missions screen for a side
// mission, ready for the start button. Throws BotError when the screen or the mission's cell or
// button is not found.
void CampaignBot::selectOnMissionsScreen(const game::LevelMeta& level) {
    const bool side = level.LevelInfo().levelType == game::LevelTypeEnum::SideMissions;
    goToWindow(kMissionsMenu);
    auto* screen = m_driver.engine().findObjectOfType<game::MissionsMenuUI>();
    if (screen == nullptr) {
        throw BotError("the main menu has no missions screen");
    }
    // The chains are shown one region at a time; the arrows beside the region's name switch them.
    for (int step = 0;
         step < kRegions * 2 && game::MissionsMenuUI::m_regionNumber != level.LevelInfo().regionNumber;
         ++step) {
        // Worked out anew at each step: from region 0 to region 2 it taps forward twice, from 2 to
        // 1 back once.
        const bool forward = game::MissionsMenuUI::m_regionNumber < level.LevelInfo().regionNumber;
        tapThrough(engine::automation::Driver::pathOf(
            (forward ? screen->nextRegionButton : screen->previousRegionButton)->gameObject()));
        m_driver.runRealSeconds(0.5);
    }
    if (side) {
        goToWindow(kSideMissionsMenu);
        auto* list = m_driver.engine().findObjectOfType<game::SideMissionsListUi>();
        if (list != nullptr) {
            for (const auto& cell : list->cells()) {
                // Cells without a mission are passed over, and the match is by key, not by object.
                if (cell && cell->levelMeta() && keyOf(*cell->levelMeta()) == keyOf(level)) {
                    tapThrough(engine::automation::Driver::pathOf(cell->gameObject()));
                    return;
                }
            }
        }
        throw BotError("the side missions screen has no cell for " + keyOf(level));
    }
    // The screen opens on the next contract of the chain; only another one needs its button.
    if (screen->selectedMetaForUi && keyOf(*screen->selectedMetaForUi) == keyOf(level)) {
        return;
    }
    // Asked for only now, after the arrows have brought up the mission's region.
    game::MissionMenuRegionUi* chain = screen->currentRegion();
    if (chain != nullptr) {
        for (const auto& button : chain->m_allMissionButtons) {
            if (button && button->levelMeta() && keyOf(*button->levelMeta()) == keyOf(level)) {
                scrollIntoView(*chain, button->gameObject());
                tapThrough(engine::automation::Driver::pathOf(button->gameObject()));
                return;
            }
        }
    }
    throw BotError("the missions screen has no button for " + keyOf(level));
}

void CampaignBot::scrollIntoView(const game::MissionMenuRegionUi& chain, const engine::GameObject& button) {
    if (!chain.missionsButtonScrollView) {
        return;
    }
    const engine::GameObject& view = chain.missionsButtonScrollView->gameObject();
    const std::string viewPath = engine::automation::Driver::pathOf(view);
    // The chain is longer than its window: a finger drags it until the button is near the middle.
    for (int step = 0; step < kMenuSteps / 4; ++step) {
        // The distance the button still has to travel to reach the view's touch point. At most 15
        // drags are made; after that the caller tries its tap wherever the button has ended up.
        const glm::vec2 offset = m_driver.touchPoint(view) - m_driver.touchPoint(button);
        // The tolerance is a quarter of the view's touch point on each axis: with that point at
        // (960, 540), the button must be less than 240 away across and 135 up or down.
        const glm::vec2 half = m_driver.touchPoint(view) * 0.25f;
        if (std::abs(offset.x) < std::abs(half.x) && std::abs(offset.y) < std::abs(half.y)) {
            return;
        }
        // Touch points count y downwards; drags count it upwards.
        m_driver.drag(viewPath, glm::vec2(offset.x, -offset.y), 0.3);
        m_driver.runRealSeconds(0.5);
    }
}

// Tries the ways in order of cost: the rifle in hand, the best one owned, upgrades, then a new
// rifle. When none is enough it returns without an error and the contract is played with what
// there is.
void CampaignBot::prepareRifle(const game::LevelMeta& level) {
    if (rifleMeets(level)) {
        return;
    }
    // Tells goToWindow() that openWayBack() has a contract to work with. It points at the caller's
    // level, so each return below clears it.
    m_preparing = &level;
    equipBestOwnedRifle();
    if (rifleMeets(level)) {
        m_preparing = nullptr;
        return;
    }
    const auto& rifle = controller().equippedWeaponState;
    // The fully upgraded figures are checked first, so no money goes into a rifle that could not
    // get there. When upgradeTowards() fails, for want of money for instance, a purchase is still
    // tried.
    if (rifle && meets(rifle->getMaxUpgradedStats(), level.Requirements()) && upgradeTowards(level)) {
        m_preparing = nullptr;
        return;
    }
    // The pick is judged by its fully upgraded figures, so it may need levels as well. Their
    // result is not checked: the contract goes ahead either way.
    if (buyRifleFor(level)) {
        upgradeTowards(level);
    }
    m_preparing = nullptr;
}

void CampaignBot::equipBestOwnedRifle() {
    // Rifles come in order of strength: the one with the most damage owned is the one to carry.
    std::shared_ptr<game::WeaponModel> best;
    // Compares the damage of the models, not of the rifle states with their upgrades. On a tie the
    // first one met stays.
    for (const auto& [key, model] : store().allWeapons()) {
        if (model && controller().isWeaponOwned(model->gunKey) &&
            (!best || model->modelWeaponStats.damage > best->modelWeaponStats.damage)) {
            best = model;
        }
    }
    if (!best || best->gunKey == controller().getEquipedWeaponKey()) {
        return;
    }
    goToWindow(kArsenal);
    tapThrough(fmt::format("/Menu Canvas/{}/Weapons/{}", kArsenal, best->gunKey));
    m_driver.runRealSeconds(1.0);
    tapThrough(fmt::format("/Menu Canvas/{}/Equip", kArsenal));
}

// Buys one level a pass and measures the rifle again. False means that no part's next level helps
// or that a level was not paid for; levels bought before that are kept and counted in m_spent.
bool CampaignBot::upgradeTowards(const game::LevelMeta& level) {
    goToWindow(kUpgrades);
    const std::string window = fmt::format("/Menu Canvas/{}", kUpgrades);
    while (!rifleMeets(level)) {
        auto& rifle = *controller().equippedWeaponState;
        const char* part = nullptr;
        for (const auto& [type, name] : kParts) {
            if (raisesShortFigure(rifle.currentWeaponStats, rifle.getDummyUpgradedStats(type),
                                  level.Requirements())) {
                part = name;
                break;
            }
        }
        if (part == nullptr) {
            return false;
        }
        tapThrough(fmt::format("{}/Buttons panel/{} Button", window, part));
        // The balance shows whether the level was paid for. With 500 before and 380 after, 120 is
        // added to m_spent; with 500 still there after the confirmation, the loop ends and does
        // not tap the same button for ever.
        const long long before = controller().getMoney();
        // When neither button is shown nothing is tapped, and the balance check below ends the
        // loop.
        if (shown(m_driver, window + "/MoneyButton")) {
            tapThrough(window + "/MoneyButton");
        } else if (shown(m_driver, window + "/MixButton/Money")) {
            tapThrough(window + "/MixButton/Money");
        }
        if (controller().getMoney() >= before) {
            confirmPurchase();  // a shop that asks first has not charged yet
        }
        if (controller().getMoney() >= before) {
            return false;  // short of money for the level
        }
        m_spent += before - controller().getMoney();
    }
    return true;
}

// Picks the cheapest rifle not yet owned whose fully upgraded figures meet the recommendation; the
// cost of those upgrades is not weighed. Models with no price above 0 are left out. True means the
// rifle is both owned and equipped.
bool CampaignBot::buyRifleFor(const game::LevelMeta& level) {
    std::shared_ptr<game::WeaponModel> pick;
    for (const auto& [key, model] : store().allWeapons()) {
        if (!model || controller().isWeaponOwned(model->gunKey) || model->price <= 0) {
            continue;
        }
        // The fully upgraded figures come from a weapon state and not from the model, so each
        // candidate gets a temporary one, given its key before it is parsed.
        game::WeaponState candidate(store());
        candidate.initWeaponStateWithKey(model->gunKey);
        candidate.parseWeaponState();
        if (meets(candidate.getMaxUpgradedStats(), level.Requirements()) &&
            (!pick || model->price < pick->price)) {
            pick = model;
        }
    }
    // Since the pick is the cheapest that would do, no other suitable rifle is affordable when
    // this one is not.
    if (!pick || controller().getMoney() < pick->price) {
        return false;
    }
    goToWindow(kArsenal);
    const std::string window = fmt::format("/Menu Canvas/{}", kArsenal);
    tapThrough(fmt::format("{}/Weapons/{}", window, pick->gunKey));
    m_driver.runRealSeconds(1.0);
    const long long before = controller().getMoney();
    tapThrough(shown(m_driver, window + "/MoneyButton") ? window + "/MoneyButton"
                                                        : window + "/MixButton/Money");
    // The arsenal's own confirm window is a different one from the popup confirmPurchase()
    // answers. Either may be absent, so both are tried.
    if (shown(m_driver, window + "/ConfirmWindow/Window/Yes")) {
        tapThrough(window + "/ConfirmWindow/Window/Yes");
    }
    confirmPurchase();
    // Ownership decides whether the purchase went through, and the spending is counted only after
    // that.
    if (!controller().isWeaponOwned(pick->gunKey)) {
        return false;
    }
    m_spent += before - controller().getMoney();
    tapThrough(window + "/Equip");
    return controller().getEquipedWeaponKey() == pick->gunKey;
}

// A car at 100 or more needs no trip to the menu. When the repair button is not shown nothing is
// spent, and the mission is played with the car as it is.
void CampaignBot::repairCar() {
    const std::string car = controller().getEquipedCarKey();
    if (store().GetCarHealth(car) >= 100) {
        return;
    }
    goToWindow(kRepair);
    const long long before = controller().getMoney();
    const std::string button = fmt::format("/Menu Canvas/{}/Repair Panel/Repair", kRepair);
    if (shown(m_driver, button)) {
        tapThrough(button);
    }
    m_spent += before - controller().getMoney();
}

// Returns once the energy is there, however many periods that takes. If a period brings one point,
// going from 3 to a needed 5 takes two passes, and with a period of 60 seconds m_waitedSeconds
// grows by 120.
void CampaignBot::waitForEnergy(int needed) {
    auto* energy = game::GlobalEnergyHandler::Instance();
    // Without an energy handler a period of 60 seconds is assumed.
    const double period = energy != nullptr ? energy->energyBarFillRate : 60.0;
    // Energy comes back on the wall clock; the bot moves it on a period at a time, as a player who
    // puts the phone away does, and lets the game notice.
    m_write({{"event", "energyWait"},
             {"energy", controller().getCurrentEnergy()},
             {"needed", needed},
             {"refillSeconds", period}});
    while (controller().getCurrentEnergy() < needed) {
        m_runner.run(fmt::format("clock +{}\n", period));
        m_waitedSeconds += period;
        // Slightly longer than the handler's check interval, so that a check falls within the
        // pause before the energy is read again.
        m_driver.runRealSeconds(game::GlobalEnergyHandler::kCheckSeconds + 0.5);
        clearOverlays();
    }
}

}  // namespace hosts
