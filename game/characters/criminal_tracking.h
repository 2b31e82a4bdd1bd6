#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace engine {
class Scene;
}

namespace game {

class NPC;
class ZombieWalker;

/// Counts the criminals and zombie walkers alive in the mission and holds the decisive-shot flag the
/// bullet camera reads. Survives scene changes; cleared whenever a scene has been loaded and when a
/// mission ends.
class CriminalTracking : public engine::PersistentSingleton<CriminalTracking> {
public:
    /// +1 when a criminal is created, -1 when it dies.
    int criminalsAlive = 0;
    /// +1 when a zombie walker is created, -1 when it dies.
    int zombiesAlive = 0;
    /// The living criminals.
    std::vector<engine::Ref<NPC>> criminalsInScene;
    /// The living zombie walkers.
    std::vector<engine::Ref<ZombieWalker>> zombiesInScene;
    /// Debug switch: the next frame logs the counts and clears it.
    bool giveStatus = false;
    /// The shot now being fired will kill the last enemy.
    bool isDecisiveShot = false;

    /// At most one criminal and at most one zombie walker are alive.
    bool OnlyOneEnemyLeft() const;
    /// Both counts 0, both lists empty, no decisive shot.
    void Reset();

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    int m_sceneLoadedSubscription = 0;
};

}  // namespace game
