#pragma once

#include "engine/core/singleton.h"

namespace game {

/// Counts the treasure chest's tasks from what the player does in missions: every won mission and
/// every head shot is one task. (A claimed daily reward is one too; the main menu counts that.) Lives
/// for the whole run, from the intro scene on.
class TreasureTaskCounter : public engine::PersistentSingleton<TreasureTaskCounter> {
public:
    /// Tasks counted in this run.
    int countedTasks() const { return m_counted; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void countTask();

    bool m_winCounted = false;
    int m_headShotsCounted = 0;
    int m_counted = 0;
    int m_sceneSubscription = 0;
};

}  // namespace game
