/*
 * Supplies the mission that characters see while no other is installed: its queries give neutral
 * answers (not paused, no level, zero damage) and its requests do nothing, so callers can use the
 * link without first testing for a mission.
 */
#include "game/characters/mission_link.h"

namespace game {

namespace {

class NoMission : public MissionLink {
public:
    bool isPaused() const override { return false; }
    void missionEnded(engine::Component&, bool, const std::string&) override {}
    void countHeadShot() override {}
    const LevelMeta* currentLevelMeta() const override { return nullptr; }
    const LevelMeta* selectedLevel() const override { return nullptr; }
    int playerCurrentDmg() const override { return 0; }
    void showHeadShotMessage(engine::Component&) override {}
    void showYellowMessageForTime(engine::Component&, const std::string&, const std::string&,
                                  float) override {}
    void setStruckPart(engine::GameObject*) override {}
    void playScreamingSound() override {}
    void playSfxOneShot(const std::shared_ptr<const engine::audio::AudioClip>&) override {}
};

}  // namespace

MissionLink& MissionLink::none() {
    // Built on the first call and shared by later ones; it has no fields, so nothing carries over
    // between callers.
    static NoMission s_none;
    return s_none;
}

}  // namespace game
