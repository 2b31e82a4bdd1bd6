#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/data/level_requirements.h"
#include "game/data/weapon_state.h"

namespace game {
class AS_BulletHiter;
class GameDataStore;
class GlobalGameController;
}  // namespace game

namespace hosts {

/// What stops a bot before or outside the play itself: no such mission, a scene that does not load,
/// a mission that never ends.
class BotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How one mission the bot played went.
struct BotReport {
    std::string mission;
    bool won = false;
    std::string endText;     ///< the end screen's line
    double gameSeconds = 0;  ///< from the start button to the mission's end
    int shotsFired = 0;
    int kills = 0;
    int headShots = 0;
    long long moneyPaid = 0;  ///< what leaving the end screen paid
    bool driving = false;     ///< a driving mission: the two figures below count
    double carHealth = 0;     ///< the car's health at the end
    int zombiesRunDown = 0;

    /// {"mission", "outcome" ("won" or "lost"), "endText", "gameSeconds", "shotsFired", "kills",
    /// "headShots", "moneyPaid"}, and for a driving mission "carHealth" and "zombiesRunDown".
    nlohmann::json toJson() const;
};

/// Plays one shooting mission of the booted game through the player's own controls: it raises the
/// equipped rifle to the mission's recommendations, loads the mission, presses start, then picks
/// targets by threat (hostage-takers and shooters first, zombies with them), raises the scope, zooms with the
/// slider, turns the view with the aim pad (aimAt) and fires with the fire button once the rifle is ready,
/// never with a citizen or a wall first on the line of fire; it leaves the end screen at the end. A driving
/// mission it drives through the car's controls instead (DrivingBot).
class Bot {
public:
    /// Game seconds a mission may last before the bot gives up on it.
    static constexpr double kMissionLimitSeconds = 600.0;

    /// The driver must outlive the bot; the game must have booted to its main menu.
    explicit Bot(engine::automation::Driver& driver) : m_driver(driver) {}

    /// Buys upgrade levels, one at a time, of the parts that raise a figure still short of the
    /// requirement, until every figure meets it or no part has a level left that helps; saves the
    /// levels. Returns the number of levels bought.
    static int upgradeRifle(game::WeaponState& rifle, const game::LevelRequirements& requirements);

    /// When upgrades cannot bring the equipped rifle up to the requirements, hands the player the
    /// weakest rifle of the data that they can (as a player would have bought it by then) and equips
    /// it. Returns the key of the rifle handed over, empty when the equipped one will do or none would.
    static std::string chooseRifle(game::GlobalGameController& controller, game::GameDataStore& store,
                                   const game::LevelRequirements& requirements);

    /// Plays the mission with the level key; throws BotError when it cannot.
    BotReport play(const std::string& levelKey);

private:
    struct Shot {
        game::AS_BulletHiter* target = nullptr;
        engine::GameObject* part = nullptr;
    };

    void startMission(const std::string& levelKey);
    void fight();
    /// The most threatening criminal or zombie the view can hit, with the part to aim at; none when
    /// no living one has a clear line.
    Shot pickShot() const;
    /// The first character a ray from the view camera along `direction` meets is the target; with a
    /// `missAfter` distance, a ray that meets nothing before it counts as clear too (a led shot).
    bool lineIsClear(const game::AS_BulletHiter& target, glm::vec3 direction,
                     float missAfter = engine::physics::PhysicsWorld::kFar) const;
    void raiseScope();
    void zoomFor(float distance);
    void leaveEndScreen(BotReport& report);
    void tapButton(const engine::GameObject& button);

    engine::automation::Driver& m_driver;
    int m_shots = 0;
};

}  // namespace hosts
