/*
 * Forwards what the characters report and ask to the mission controller, the message handler, the
 * gun, the bullet camera's presets and the sound manager. Nothing is cached: the controller and
 * the messages are looked up on each call, and the gun's damage and the struck part are static
 * members shared by the whole program.
 */
#include "game/gameplay/shooting_mission_link.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/mission_messages.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

// Searches by type on each call, so a handler replaced along with its scene is picked up. Gives
// null when there is none, which both callers test.
MissionMessages* messages() {
    return engine::Engine::current().findObjectOfType<MissionMessages>();
}

}  // namespace

// Without a mission controller the game counts as not paused.
bool ShootingMissionLink::isPaused() const {
    const GameController* mission = GameController::Instance();
    return mission != nullptr && mission->isPaused;
}

// The controller supplies the ending routine and the host component runs it.
void ShootingMissionLink::missionEnded(engine::Component& host, bool success, const std::string& message) {
    if (GameController* mission = GameController::Instance()) {
        host.startRoutine(mission->MissionEnded(success, message));
    }
}

void ShootingMissionLink::countHeadShot() {
    if (GameController* mission = GameController::Instance()) {
        ++mission->totalheadshotsTaken;
    }
}

// Points into an object held by the controller, so do not keep it beyond the current use.
const LevelMeta* ShootingMissionLink::currentLevelMeta() const {
    const GameController* mission = GameController::Instance();
    return mission != nullptr ? mission->currentLevelMeta.get() : nullptr;
}

const LevelMeta* ShootingMissionLink::selectedLevel() const {
    // The game-wide controller keeps the selected mission alive for the whole run.
    return GameController::selectedMission().get();
}

// The cast drops any fraction: a damage of 37.9 counts as 37.
int ShootingMissionLink::playerCurrentDmg() const {
    return static_cast<int>(GunHanddle::playerCurrentDmg);
}

void ShootingMissionLink::showHeadShotMessage(engine::Component& host) {
    if (MissionMessages* handler = messages()) {
        host.startRoutine(handler->showHeadShotMessage());
    }
}

void ShootingMissionLink::showYellowMessageForTime(engine::Component& host, const std::string& title,
                                                   const std::string& text, float seconds) {
    if (MissionMessages* handler = messages()) {
        host.startRoutine(handler->showYellowMessageForTime(title, text, seconds));
    }
}

// Replaces the one part shared by all action presets, so a later hit overwrites an earlier one.
void ShootingMissionLink::setStruckPart(engine::GameObject* part) {
    AS_ActionPreset::goHit = part;
}

void ShootingMissionLink::playScreamingSound() {
    SoundManager::Instance()->PlayScreamingSound();
}

void ShootingMissionLink::playSfxOneShot(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
    SoundManager::Instance()->PlaySFXOneShot(clip);
}

}  // namespace game
