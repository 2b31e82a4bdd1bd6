#include "hosts/headless/bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/automation/input_feed.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/characters/body_collider.h"
#include "game/characters/criminal.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_npc.h"
#include "game/data/custom_missions.h"
#include "game/data/global_data_handler.h"
#include "game/driving/driving_game_controller.h"
#include "game/gameplay/as_bullet.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/mission_end_pop.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/message_box.h"
#include "game/progression/global_game_controller.h"
#include "hosts/headless/aim_commands.h"
#include "hosts/headless/bot_actions.h"
#include "hosts/headless/driving_bot.h"
#include "hosts/headless/mission_tally.h"
#include "hosts/headless/script_runner.h"

namespace hosts {

using engine::automation::InputFeed;

namespace {

constexpr double kSceneLoadSeconds = 60.0;
constexpr double kEndScreenSeconds = 30.0;
constexpr double kAimSeconds = 2.0;
// The rifles' bullet flies at this speed (the Bullet template's muzzle velocity): the aim leads a
// walking target by the flight.
constexpr float kBulletSpeed = 1000.0f;
// A led shot may pass this far beyond the target's distance before what it meets there matters.
constexpr float kShotSpan = 3.0f;
constexpr const char* kMainMenu = "MainMenu";

using UpgradeType = game::Utilities::UpgradeType;
// The order matters: upgradeRifle buys the first part in it that helps, then starts again from the
// front.
constexpr UpgradeType kParts[] = {UpgradeType::Muzzle, UpgradeType::Ammo,  UpgradeType::Body,
                                  UpgradeType::Grip,   UpgradeType::Scope, UpgradeType::Clip};

// Whether the next level's figures raise one the mission asks more of.
bool helps(const game::WeaponStats& now, const game::WeaponStats& next, const game::LevelRequirements& req) {
    // A figure the mission does not ask for is never short.
    const auto shortOf = [](std::optional<std::int32_t> wanted, float have) {
        return wanted && have < static_cast<float>(*wanted);
    };
    // Each line needs both an unmet demand and a gain on that same figure. With 50 damage wanted,
    // going from 40 to 45 helps although it still falls short; at 50 or more, extra damage no
    // longer counts. For reload time and stability NaN stands for no demand, and for reload time
    // lower is better.
    return (shortOf(req.reqDamage, now.damage) && next.damage > now.damage) ||
           (shortOf(req.reqZoom, static_cast<float>(now.zoomValue)) && next.zoomValue > now.zoomValue) ||
           (shortOf(req.reqClip, static_cast<float>(now.clipSize)) && next.clipSize > now.clipSize) ||
           (shortOf(req.reqRange, now.range) && next.range > now.range) ||
           (!std::isnan(req.reqReloadTime) && now.reloadTime > req.reqReloadTime &&
            next.reloadTime < now.reloadTime) ||
           (!std::isnan(req.reqStability) && now.stability < req.reqStability &&
            next.stability > now.stability);
}

// Whether the figures meet every requirement the mission has.
bool meets(const game::WeaponStats& stats, const game::LevelRequirements& req) {
    const auto atLeast = [](std::optional<std::int32_t> wanted, float have) {
        return !wanted || have >= static_cast<float>(*wanted);
    };
    return atLeast(req.reqDamage, stats.damage) &&
           atLeast(req.reqZoom, static_cast<float>(stats.zoomValue)) &&
           atLeast(req.reqClip, static_cast<float>(stats.clipSize)) && atLeast(req.reqRange, stats.range) &&
           // A reload figure of 0 is no requirement (the mission panel hides it).
           (std::isnan(req.reqReloadTime) || req.reqReloadTime <= 0.0f ||
            stats.reloadTime <= req.reqReloadTime) &&
           (std::isnan(req.reqStability) || stats.stability >= req.reqStability);
}

// Hostage-takers and shooters put lives at stake at once; robbers and runaways end the mission
// when they get away; the rest can wait.
int threatOf(const game::AS_BulletHiter& character) {
    // Lower numbers are more urgent; pickShot compares them before distance.
    if (dynamic_cast<const game::ZombieNPC*>(&character) != nullptr) {
        return 0;  // on its way to destroy what the mission protects
    }
    const auto* criminal = dynamic_cast<const game::Criminal*>(&character);
    if (criminal == nullptr) {
        return 2;
    }
    using State = game::CriminalState;
    using Plan = game::CriminalDestinationBehaviour;
    // What the criminal is doing now outranks what he plans. Only a state not listed here falls
    // through to the plan, so a criminal in some other state who plans to rob gets 1.
    switch (criminal->myCriminalState) {
        case State::takingHostage:
        case State::killingCitizen:
        case State::randomlyshooting:
        case State::shootingPlayer:
        case State::findingClearShot:
            return 0;
        case State::robbing:
        case State::runningAway:
            return 1;
        default:
            break;
    }
    switch (criminal->criminalBehaviour) {
        case Plan::takingHostage:
        case Plan::randomShooting:
        case Plan::randomShootingAtSomething:
            return 0;
        case Plan::robbing:
        case Plan::endGame:
            return 1;
        default:
            return 2;
    }
}

bool endsWith(const std::string& text, std::string_view tail) {
    // The length test has to come first, since the subtraction would wrap round for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The body parts to try, the head first (a head shot kills outright), then the chest, then the rest.
std::vector<engine::GameObject*> partsByPreference(const game::AS_BulletHiter& character) {
    std::vector<engine::GameObject*> parts;
    for (game::BodyCollider* part : character.getComponentsInChildren<game::BodyCollider>()) {
        parts.push_back(&part->gameObject());
    }
    // Names are matched by their ending, so a prefix such as the one in "criminal_citizen:Head"
    // does not matter.
    const auto rank = [](const engine::GameObject* part) {
        return endsWith(part->name(), "Head") ? 0 : endsWith(part->name(), "Chest") ? 1 : 2;
    };
    // A stable sort keeps parts of equal rank in the order they were found, so the choice among
    // them does not vary with the sort.
    std::stable_sort(parts.begin(), parts.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    return parts;
}

// How soon the character gets where it does harm, as a distance: a zombie's from what it goes for
// (a walker at a door can stand where the door hides it), anyone else's from the view.
float urgency(const game::AS_BulletHiter& character, glm::vec3 eye) {
    const auto* zombie = dynamic_cast<const game::ZombieNPC*>(&character);
    const glm::vec3 position = character.transform().position();
    if (zombie != nullptr && zombie->currentMovementTarget) {
        return glm::distance(position, zombie->currentMovementTarget->transform().position());
    }
    return glm::distance(eye, position);
}

// Null when the controls or their gun holder are missing, which callers must test. The holder may
// still have no current gun or camera.
game::GunHanddle* rifleHolder() {
    game::EasyTouchInputController* controls = game::EasyTouchInputController::Instance();
    return controls != nullptr && controls->gunHanddle ? controls->gunHanddle.get() : nullptr;
}

bool rifleReady(const game::Gun& gun) {
    // FireRate is used as the seconds between shots: after a shot at 12.0 with a FireRate of 1.5,
    // the rifle is ready only once the time is past 13.5.
    return gun.gunState == 0 && gun.AmmoIn > 0 && engine::Time::time() > gun.timefire + gun.FireRate;
}

}  // namespace

std::optional<engine::GameObject*> shownNotice(engine::automation::Driver& driver) {
    for (game::MessageBox* box : driver.engine().findObjectsOfType<game::MessageBox>()) {
        if (!box->isShowingMessage()) {
            continue;
        }
        for (const auto& button : {box->okButton, box->closeButton}) {
            if (button && button->gameObject().activeInHierarchy()) {
                return &button->gameObject();
            }
        }
        return nullptr;
    }
    return std::nullopt;
}

nlohmann::json BotReport::toJson() const {
    nlohmann::json line = {{"mission", mission},       {"outcome", won ? "won" : "lost"},
                           {"endText", endText},       {"gameSeconds", gameSeconds},
                           {"shotsFired", shotsFired}, {"kills", kills},
                           {"headShots", headShots},   {"moneyPaid", moneyPaid}};
    if (driving) {
        line["carHealth"] = carHealth;
        line["zombiesRunDown"] = zombiesRunDown;
    }
    return line;
}

// Greedy: buys one helpful level, then scans all parts again, because each purchase changes the
// figures the next one is judged by. It ends when no part improves a figure that is still short,
// which can be before the demands are met. Prices are not compared here.
int Bot::upgradeRifle(game::WeaponState& rifle, const game::LevelRequirements& requirements) {
    int bought = 0;
    bool raised = true;
    while (raised) {
        raised = false;
        for (UpgradeType part : kParts) {
            if (helps(rifle.currentWeaponStats, rifle.getDummyUpgradedStats(part), requirements)) {
                // The next scan reads currentWeaponStats, so the new level has to be stored and
                // worked into the figures before the loop goes round.
                rifle.setUpgradeState(part);
                rifle.saveUpgradeState();
                rifle.parseWeaponState();
                ++bought;
                raised = true;
                break;
            }
        }
    }
    return bought;
}

std::string Bot::chooseRifle(game::GlobalGameController& controller, game::GameDataStore& store,
                             const game::LevelRequirements& requirements) {
    if (controller.equippedWeaponState &&
        meets(controller.equippedWeaponState->getMaxUpgradedStats(), requirements)) {
        return {};
    }
    std::string best;
    float bestDamage = std::numeric_limits<float>::max();
    for (const auto& [key, model] : store.allWeapons()) {
        game::WeaponState probe(store);
        probe.initWeaponStateWithKey(key);
        if (model && model->modelWeaponStats.damage < bestDamage &&
            meets(probe.getMaxUpgradedStats(), requirements)) {
            best = key;
            bestDamage = model->modelWeaponStats.damage;
        }
    }
    if (!best.empty()) {
        controller.buyWeapon(best);
        controller.equipThisWeapon(best);
    }
    return best;
}

BotReport Bot::play(const std::string& levelKey) {
    game::GlobalGameController& controller = *game::GlobalGameController::Instance();
    installBotActions();
    InputFeed::action("select", levelKey);
    if (!controller.selectedLevel) {
        throw BotError("no mission has the level key " + levelKey);
    }
    // The game builds only the missions whose scenes are in its build order.
    if (m_driver.engine().buildIndexOf(levelKey) < 0 && game::CustomMissions::find(levelKey) == nullptr) {
        throw BotError("the mission " + levelKey + " is not playable yet: the game has no scene for it");
    }
    if (!controller.equippedWeaponState) {
        throw BotError("the game data has not loaded");
    }
    if (!controller.selectedLevel->LevelInfo().isCarLevel) {
        InputFeed::action("upgrade");
    }
    InputFeed::action("start");
    return playLoaded(levelKey);
}

BotReport Bot::playLoaded(const std::string& levelKey) {
    game::GlobalGameController& controller = *game::GlobalGameController::Instance();
    if (!controller.selectedLevel) {
        throw BotError("no mission is selected");
    }
    const bool driving = controller.selectedLevel->LevelInfo().isCarLevel;
    startMission(levelKey);
    const double start = engine::Time::timeAsDouble();
    BotReport report;
    if (driving) {
        DrivingBot(m_driver).drive();
        const game::DrivingGameController* rules = game::DrivingGameController::Instance();
        report.driving = true;
        report.carHealth = rules != nullptr ? rules->currentCarHealth : 0.0;
        report.zombiesRunDown = rules != nullptr ? rules->totalZombiesKilled : 0;
        report.kills = report.zombiesRunDown;
    } else {
        fight();
    }

    report.mission = levelKey;
    game::GameController& mission = *game::GameController::Instance();
    report.won = mission.isGameWin;
    report.gameSeconds = engine::Time::timeAsDouble() - start;
    report.shotsFired = m_shots;
    report.headShots = mission.totalheadshotsTaken;
    if (game::GlobalNPCHolder* registry = game::GlobalNPCHolder::Instance()) {
        for (const game::AS_BulletHiter* enemy : enemies(*registry)) {
            report.kills += isDown(*enemy) ? 1 : 0;
        }
    }
    leaveEndScreen(report);
    return report;
}

void Bot::startMission(const std::string& levelKey) {
    engine::Engine& engine = m_driver.engine();
    if (!m_driver.waitUntil([&] { return engine.activeScene().name() == levelKey; }, kSceneLoadSeconds)) {
        throw BotError(fmt::format("the mission scene {} did not load (scene: {})", levelKey,
                                   engine.activeScene().name()));
    }
    m_driver.runFrames(2);
    auto* screens = engine.findObjectOfType<game::OtherUiController>();
    if (game::GameController::Instance() == nullptr || screens == nullptr || !screens->startButton) {
        throw BotError("the scene " + levelKey + " has no mission controller or start screen");
    }
    waitOutNotices();
    tapButton(screens->startButton->gameObject());
    if (!m_driver.waitUntil([] { return !game::GameController::Instance()->isPaused; }, 5.0)) {
        throw BotError("the start button did not start the mission");
    }
}

void Bot::fight() {
    const double limit = engine::Time::timeAsDouble() + kMissionLimitSeconds;
    const auto finished = [] {
        const game::GameController* mission = game::GameController::Instance();
        return mission == nullptr || mission->isGameFinished;
    };
    while (!finished()) {
        if (engine::Time::timeAsDouble() > limit) {
            throw BotError(fmt::format("the mission did not end in {} game seconds", kMissionLimitSeconds));
        }
        game::GunHanddle* holder = rifleHolder();
        if (holder == nullptr || !holder->CurrentGun) {
            throw BotError("the mission has no rifle");
        }
        game::Gun& gun = *holder->CurrentGun;
        if (!gun.Zooming) {
            if (!tolerateLostControls([this] { raiseScope(); })) {
                m_driver.runFrames(1);
            }
            continue;
        }
        if (!rifleReady(gun)) {
            m_driver.runFrames(1);
            continue;
        }
        const Shot shot = pickShot();
        if (shot.target == nullptr) {
            m_driver.runFrames(6);
            continue;
        }
        const engine::Ref<engine::GameObject> part(shot.part);
        const engine::Ref<game::AS_BulletHiter> target(shot.target);
        zoomFor(glm::distance(holder->FPScamera->transform().position(), aimPoint(*part)));
        try {
            if (m_skill == nullptr) {
                aimAt(m_driver, *part, kAimSeconds, kBulletSpeed);
            } else if (!settleAim(target, part)) {
                continue;
            }
        } catch (const engine::automation::DriverError&) {
            // While the shooter held, the controls went away (see tolerateLostControls).
            if (m_skill == nullptr) {
                throw;
            }
            continue;
        } catch (const ScriptFailure&) {
            continue;  // it moved out of reach or behind something; choose again
        }
        if (finished() || !part || !target || isDown(*target) || !rifleReady(gun) || !holder->FPScamera) {
            continue;
        }
        const glm::vec3 eye = holder->FPScamera->transform().position();
        const glm::vec3 toPart = aimPoint(*part) - eye;
        if (m_skill != nullptr) {
            // A person fires at what they mean to hit, their aim off it or not: the line to the target
            // must be clear.
            if (glm::length(toPart) < 1e-3f || !lineIsClear(*target, glm::normalize(toPart))) {
                continue;
            }
        } else if (glm::length(toPart) < 1e-3f || !lineIsClear(*target, glm::normalize(toPart)) ||
                   !lineIsClear(*target, holder->FPScamera->transform().forward(),
                                glm::length(toPart) + kShotSpan)) {
            // The view leads a walking target: the target must be in clear sight, and the led line
            // must meet nothing else before the target's distance.
            continue;
        }
        const float firedBefore = gun.timefire;
        auto* controls = game::EasyTouchInputController::Instance();
        if (!tolerateLostControls([&] { tapButton(controls->shootButton->gameObject()); })) {
            continue;
        }
        if (gun.timefire != firedBefore) {
            ++m_shots;
        }
    }
}

bool Bot::tolerateLostControls(const std::function<void()>& touch) {
    if (m_skill == nullptr) {
        touch();
        return true;
    }
    try {
        touch();
        return true;
    } catch (const engine::automation::DriverError&) {
        // A slower shooter's touch can come as the controls go away: the bullet camera follows a
        // shot, or the mission ends. It looks again.
        return false;
    }
}

bool Bot::settleAim(const engine::Ref<game::AS_BulletHiter>& target,
                    const engine::Ref<engine::GameObject>& part) {
    // A new target takes a moment to react to; one followed since the last shot does not.
    if (target.get() != m_lastTarget) {
        m_lastTarget = target.get();
        m_driver.runGameSeconds(m_skill->reactionSeconds());
    }
    const game::GunHanddle* holder = rifleHolder();
    if (!part || !target || isDown(*target) || holder == nullptr || !holder->CurrentGun ||
        !holder->FPScamera) {
        return false;
    }
    const double hold = m_skill->settleSeconds();
    aimAt(m_driver, *part, kAimSeconds);
    m_driver.runGameSeconds(hold);
    if (!part || !target || isDown(*target) || !holder->FPScamera) {
        return false;
    }
    ShotConditions shot;
    shot.distance = glm::distance(holder->FPScamera->transform().position(), aimPoint(*part));
    shot.fieldOfView = holder->FPScamera->fieldOfView;
    shot.stability = holder->CurrentGun->stability;
    shot.settledSeconds = hold;
    aimAt(m_driver, *part, kAimSeconds, kBulletSpeed, m_skill->aimError(shot));
    return part && target && !isDown(*target);
}

Bot::Shot Bot::pickShot() const {
    const game::GlobalNPCHolder* registry = game::GlobalNPCHolder::Instance();
    const game::GunHanddle* holder = rifleHolder();
    if (registry == nullptr || holder == nullptr || !holder->FPScamera) {
        return {};
    }
    const glm::vec3 eye = holder->FPScamera->transform().position();
    Shot best;
    int bestThreat = std::numeric_limits<int>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (game::AS_BulletHiter* enemy : enemies(*registry)) {
        if (isDown(*enemy) || !enemy->gameObject().activeInHierarchy()) {
            continue;
        }
        const int threat = threatOf(*enemy);
        const float distance =
            m_skill != nullptr ? urgency(*enemy, eye) : glm::distance(eye, enemy->transform().position());
        if (threat > bestThreat || (threat == bestThreat && distance >= bestDistance)) {
            continue;
        }
        for (engine::GameObject* part : partsByPreference(*enemy)) {
            const glm::vec3 toPart = aimPoint(*part) - eye;
            if (glm::length(toPart) > 1e-3f && lineIsClear(*enemy, glm::normalize(toPart))) {
                best = {enemy, part};
                bestThreat = threat;
                bestDistance = distance;
                break;
            }
        }
    }
    return best;
}

bool Bot::lineIsClear(const game::AS_BulletHiter& target, glm::vec3 direction, float missAfter) const {
    const game::GunHanddle* holder = rifleHolder();
    if (holder == nullptr || !holder->FPScamera) {
        return false;
    }
    // What the bullet sees: solid colliders off the layers it flies through, nearest first.
    std::vector<engine::physics::RaycastHit> hits = engine::physics::PhysicsWorld::get().raycastAll(
        holder->FPScamera->transform().position(), direction, engine::physics::PhysicsWorld::kFar,
        game::AS_Bullet::kRayMask, engine::physics::QueryTriggers::Ignore);
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const engine::physics::RaycastHit& hit : hits) {
        const engine::GameObject* struck = hit.gameObject();
        if (struck == nullptr || struck->compareTag("Player")) {
            continue;
        }
        if (hit.distance > missAfter) {
            return true;
        }
        const auto* part = struck->getComponent<game::BodyCollider>();
        // A wall or a citizen before the target takes the bullet; so would a dead body lying there,
        // but that harms no one.
        if (part == nullptr) {
            return false;
        }
        const engine::GameObject* owner = part->father.get();
        if (owner == &target.gameObject()) {
            return true;
        }
        const game::AS_BulletHiter* other =
            owner != nullptr ? owner->getComponent<game::AS_BulletHiter>() : nullptr;
        if (other == nullptr || !isDown(*other)) {
            return false;
        }
    }
    return missAfter < engine::physics::PhysicsWorld::kFar;
}

void Bot::raiseScope() {
    auto* controls = game::EasyTouchInputController::Instance();
    if (controls == nullptr || !controls->zoomButton) {
        throw BotError("the mission has no scope button");
    }
    try {
        tapButton(controls->zoomButton->gameObject());
    } catch (const engine::automation::DriverError&) {
        // Something has the screen over the button for now (the bullet camera following a kill):
        // the next turn of the fight tries again.
        m_driver.runFrames(6);
        return;
    }
    // The scope rises with an animation; the rifle is busy (state 5) until it has.
    m_driver.waitUntil(
        [] {
            const game::GunHanddle* holder = rifleHolder();
            return holder == nullptr || !holder->CurrentGun || holder->CurrentGun->gunState != 5;
        },
        5.0);
    m_driver.runFrames(1);
}

void Bot::zoomFor(float distance) {
    auto* controls = game::EasyTouchInputController::Instance();
    const game::GunHanddle* holder = rifleHolder();
    if (controls == nullptr || !controls->zoomSlider || holder == nullptr || !holder->CurrentGun) {
        return;
    }
    // About one step of magnification per 8 m keeps a head a few reticle marks wide.
    const float wanted = std::clamp(std::round(distance / 8.0f), 2.0f,
                                    static_cast<float>(std::max(holder->CurrentGun->maxZoomValue, 2)));
    // At 100 m the wish is 12.5, rounded to 13 and then held to the rifle's maximum; at 12 m it is
    // 1.5, rounded to 2. The maximum is itself raised to at least 2, since clamp requires its
    // lower bound not to exceed the upper. A zoom within half a step is left alone, which saves
    // moving the slider for nothing.
    if (std::abs(holder->CurrentGun->IndexZoom - wanted) < 0.5f) {
        return;
    }
    try {
        m_driver.setSlider(engine::automation::Driver::pathOf(controls->zoomSlider->gameObject()), wanted);
    } catch (const engine::automation::DriverError&) {
        // A slider that cannot be moved now leaves the zoom as it is; aiming copes either way.
    }
}

void Bot::leaveEndScreen(BotReport& report) {
    auto* screens = m_driver.engine().findObjectOfType<game::OtherUiController>();
    const auto shownPop = [screens]() -> game::missionEndPop* {
        if (screens == nullptr) {
            return nullptr;
        }
        for (const engine::Ref<game::missionEndPop>& pop :
             {screens->missionSuccessPop, screens->missionFailPop}) {
            if (pop && pop->gameObject().activeInHierarchy()) {
                return pop.get();
            }
        }
        return nullptr;
    };
    if (!m_driver.waitUntil([&] { return shownPop() != nullptr; }, kEndScreenSeconds)) {
        throw BotError("the end screen did not show");
    }
    game::missionEndPop& pop = *shownPop();
    if (pop.missionEndLine) {
        report.endText = pop.missionEndLine->text();
    }
    game::GlobalGameController& controller = *game::GlobalGameController::Instance();
    const long long moneyBefore = controller.getMoney();
    if (!pop.nextButton) {
        throw BotError("the end screen has no button to leave it");
    }
    // An unlock notice earned by the win may slide over the end screen a while first.
    waitOutNotices();
    // A player who has won a few asks to rate the game over the end screen; the bot says later.
    if (screens->rateUsPopup && screens->rateUsPopup->activeInHierarchy() && screens->closeRateUsButton) {
        tapButton(screens->closeRateUsButton->gameObject());
    }
    // A win may offer to double the reward for a sponsored video first; the bot says no. The offer
    // shows in the end screen's popup, else in the mission screens' one: those two are watched, as
    // handles, since the mission and both go when the main menu comes.
    const std::array<engine::Ref<game::InfoPopUp>, 2> popups = {pop.pop, screens->pop};
    tapButton(pop.nextButton->gameObject());
    const auto offer = [&popups]() -> engine::GameObject* {
        for (const engine::Ref<game::InfoPopUp>& popup : popups) {
            if (popup && popup->noButton && popup->noButton->gameObject().activeInHierarchy()) {
                return &popup->noButton->gameObject();
            }
        }
        return nullptr;
    };
    const auto inMenu = [this] { return m_driver.engine().activeScene().name() == kMainMenu; };
    if (!m_driver.waitUntil([&] { return inMenu() || offer() != nullptr; }, kEndScreenSeconds)) {
        throw BotError("leaving the end screen did not reach the main menu");
    }
    if (engine::GameObject* no = inMenu() ? nullptr : offer()) {
        tapButton(*no);
        if (!m_driver.waitUntil(inMenu, kEndScreenSeconds)) {
            throw BotError("leaving the end screen did not reach the main menu");
        }
    }
    report.moneyPaid = game::GlobalGameController::Instance()->getMoney() - moneyBefore;
}

void Bot::waitOutNotices() {
    for (int wait = 0; wait < 40; ++wait) {
        const std::optional<engine::GameObject*> notice = shownNotice(m_driver);
        if (!notice) {
            return;
        }
        if (*notice != nullptr) {
            tapButton(**notice);
        }
        m_driver.runRealSeconds(0.5);
    }
}

void Bot::tapButton(const engine::GameObject& button) {
    // Buttons are pressed by their path through the driver, as a script would do it, not by
    // calling their handlers.
    m_driver.tap(engine::automation::Driver::pathOf(button));
}

}  // namespace hosts
