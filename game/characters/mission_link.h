#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/characters/installed_link.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class LevelMeta;

/// What the characters ask of the shooting mission around them: the mission controller's pause flag,
/// its ending routine and head-shot count, the mission being played, the rifle's current damage, the
/// in-mission messages, the bullet camera's struck part and the sound player. The mission side installs
/// its implementation once; until then (tools, scenes without a mission controller) the characters see
/// a mission that is never paused, has no level, and skips endings, messages and sounds.
class MissionLink : public InstalledLink<MissionLink> {
public:
    virtual ~MissionLink() = default;

    /// The mission controller's `isPaused`.
    virtual bool isPaused() const = 0;
    /// Starts the mission controller's `MissionEnded(success, message)` on `host`.
    virtual void missionEnded(engine::Component& host, bool success, const std::string& message) = 0;
    /// Adds one to the mission controller's `totalheadshotsTaken`.
    virtual void countHeadShot() = 0;
    /// The mission controller's `currentLevelMeta`, nullptr when there is none.
    virtual const LevelMeta* currentLevelMeta() const = 0;
    /// The game-wide controller's `selectedLevel`, nullptr when none is selected.
    virtual const LevelMeta* selectedLevel() const = 0;
    /// The rifle's current damage (`GunHanddle.playerCurrentDmg`).
    virtual int playerCurrentDmg() const = 0;
    /// Starts the in-mission head-shot message on `host`.
    virtual void showHeadShotMessage(engine::Component& host) = 0;
    /// Starts the in-mission yellow message on `host` for `seconds`.
    virtual void showYellowMessageForTime(engine::Component& host, const std::string& title,
                                          const std::string& text, float seconds) = 0;
    /// Records the struck part for the bullet camera (`AS_ActionPreset.goHit`).
    virtual void setStruckPart(engine::GameObject* part) = 0;
    /// `SoundManager.PlayScreamingSound()`.
    virtual void playScreamingSound() = 0;
    /// `SoundManager.PlaySFXOneShot(clip)`.
    virtual void playSfxOneShot(const std::shared_ptr<const engine::audio::AudioClip>& clip) = 0;

private:
    friend class InstalledLink<MissionLink>;
    /// The link with nothing installed.
    static MissionLink& none();
};

}  // namespace game
