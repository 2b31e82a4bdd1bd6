#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/progression/treasure_chest_meta_data.h"
#include "game/progression/treasure_status.h"

namespace engine {
class Scene;
}

namespace game::TreasureChest {

class TreasureChestView;

/// A daily task counter shown as a treasure chest: each task adds one; when the current step's
/// requirement is reached the chest is ready, and tapping it starts the next, larger step. The counters
/// go back to the first step once a day after 09:00 UTC and survive restarts in stored preferences.
/// It survives scene loads; its view shows only while the scene it was made in is the active one.
class TreasureChestController : public engine::Component {
public:
    static constexpr const char* kCurrentTasksKey = "CurrentTasksAmount";
    static constexpr const char* kCurrentRewardKey = "CurrentRewardsNumber";
    static constexpr const char* kLastResetKey = "LastResetTimeStamp";
    /// The counters reset on a new day once the UTC hour is past this one.
    static constexpr int kResetHour = 8;

    /// Raised when the chest is tapped, with the status before the tap.
    engine::Signal<TreasureStatus> onCrownChestTapped;
    /// Raised when a task reaches or passes the current requirement.
    engine::Signal<TreasureStatus> onCrownChestReady;
    /// Raised after every change of the counters.
    engine::Signal<TreasureStatus> onCrownsUpdated;

    /// The first controller made; null when there is none.
    static TreasureChestController* Instance() { return s_instance.get(); }

    /// (tasks, step, tasks the step needs).
    TreasureStatus GetChestStatus() const;
    /// Counts one task.
    void AddTaskCompletion();
    bool IsCurrentRewardReached() const;
    /// Takes the chest and starts the next step (the last step repeats). Callers tap a ready chest only.
    void TreasureChestTapped();
    void ShowHideView(bool show);
    /// Back to the first step with no tasks, now.
    void ResetChest();
    /// One pass of the daily reset check.
    void checkDailyReset();

    engine::SystemTime lastTimeStampOfReset() const { return _lastTimeStampOfReset; }
    const TreasureChestMetaData* metaData() const { return _metaData.get(); }

protected:
    bool preAwake() override;
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine resetCheck();
    void ResetSaveState();
    void storeCounters() const;
    void storeResetTime() const;
    void updateView() const;
    std::int32_t requiredTasks() const;
    void followScene(const engine::Scene& scene);

    static inline engine::Ref<TreasureChestController> s_instance;

    std::int32_t _currentTasksCompleted = 0;
    std::int32_t _currentRewardNumber = 0;
    engine::SystemTime _lastTimeStampOfReset{};
    std::shared_ptr<TreasureChestMetaData> _metaData;
    engine::Ref<TreasureChestView> _view;
    float _resetTimerTick = 1.0f;
    std::string m_homeScene;
    int m_sceneSubscription = 0;
};

}  // namespace game::TreasureChest
