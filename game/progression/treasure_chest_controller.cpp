/*
 * Counts finished tasks towards the current step of a table, moves on a step when the chest is
 * tapped, and goes back to the first step once a day. The counters and the time of the last reset
 * are loaded from preferences in awake; each change writes them back, redraws the view and signals
 * listeners. One instance outlives scene loads, and a scene callback shows or hides its view. From
 * start on, a routine looks for the daily reset once a second.
 */
#include "game/progression/treasure_chest_controller.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/preferences.h"
#include "game/data/saturating.h"
#include "game/progression/date_time_text.h"
#include "game/progression/treasure_chest_view.h"

namespace game::TreasureChest {

using engine::WallClock;

bool TreasureChestController::preAwake() {
    engine::Engine& engine = engine::Engine::current();
    if (TreasureChestController* existing = s_instance.get(); existing != nullptr && existing != this) {
        // The main menu is built afresh after every mission; a second chest would pile up beside the
        // first one for the rest of the run, so the newcomer goes and the first one carries on.
        engine.destroy(gameObject());
        return false;
    }
    // The scene's name is taken before the object is marked to outlive that scene. Without a scene
    // the name stays empty, and followScene then leaves the view alone.
    if (const engine::Scene* scene = gameObject().scene()) {
        m_homeScene = scene->name();
    }
    engine.dontDestroyOnLoad(gameObject());
    s_instance = this;
    return true;
}

void TreasureChestController::awake() {
    // The table may be missing; requiredTasks and TreasureChestTapped handle that case themselves.
    _metaData = engine::content::Resources::load<TreasureChestMetaData>(TreasureChestMetaData::kResourceName);
    _view = getComponent<TreasureChestView>();
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    _currentTasksCompleted = preferences.getInt(kCurrentTasksKey, 0);
    _currentRewardNumber = preferences.getInt(kCurrentRewardKey, 0);
    const engine::SystemTime now = WallClock::utcNow();
    std::optional<engine::CivilTime> reset;
    if (preferences.hasKey(kLastResetKey)) {
        reset = DateTimeText::parse(preferences.getString(kLastResetKey), WallClock::toUtc(now));
    }
    if (reset) {
        _lastTimeStampOfReset = WallClock::fromUtc(*reset);
    } else {
        // First start, or a stamp that cannot be read: the day starts counting now.
        _lastTimeStampOfReset = now;
        // Stored at once, so the next start finds this stamp instead of counting the day from its
        // own beginning.
        storeResetTime();
    }
    // The callback holds a Ref instead of a bare this, so a call that comes after the chest is
    // gone does nothing.
    engine::Ref<TreasureChestController> self(this);
    m_sceneSubscription = engine::Engine::current().sceneLoaded.add([self](engine::Scene& scene) {
        if (TreasureChestController* chest = self.get()) {
            chest->followScene(scene);
        }
    });
}

void TreasureChestController::start() {
    // The first drawing waits for start, because UpdateUi returns early until the view's own awake
    // has found this controller.
    updateView();
    startRoutine(resetCheck());
}

void TreasureChestController::onDestroy() {
    if (engine::Engine::exists()) {
        engine::Engine::current().sceneLoaded.remove(m_sceneSubscription);
    }
}

void TreasureChestController::followScene(const engine::Scene& scene) {
    if (!m_homeScene.empty()) {
        ShowHideView(scene.name() == m_homeScene);
    }
}

std::int32_t TreasureChestController::requiredTasks() const {
    if (!_metaData || _metaData->RewardsArray.empty()) {
        // Without a step table no step can be reached.
        return std::numeric_limits<std::int32_t>::max();
    }
    const auto last = static_cast<std::int32_t>(_metaData->RewardsArray.size()) - 1;
    // The stored step number may not fit the table, so it is clamped: with steps 3 and 5, number 7
    // needs 5 tasks and number -1 needs 3.
    return _metaData->RewardsArray[static_cast<std::size_t>(std::clamp(_currentRewardNumber, 0, last))];
}

TreasureStatus TreasureChestController::GetChestStatus() const {
    return TreasureStatus(_currentTasksCompleted, _currentRewardNumber, requiredTasks());
}

bool TreasureChestController::IsCurrentRewardReached() const {
    return _currentTasksCompleted >= requiredTasks();
}

// The ready signal repeats for each task past the requirement: with 3 needed, tasks 3 and 4 both
// raise it. The status is built anew for each signal, so a tap made by a ready listener already
// shows in the update that follows.
void TreasureChestController::AddTaskCompletion() {
    _currentTasksCompleted = saturatingAdd(_currentTasksCompleted, 1);
    if (IsCurrentRewardReached()) {
        onCrownChestReady.emit(GetChestStatus());
    }
    updateView();
    onCrownsUpdated.emit(GetChestStatus());
    storeCounters();
}

// Does not check that the chest is ready; the view's button does so before calling. The tap signal
// goes out before the counters change, so listeners see the step being taken.
void TreasureChestController::TreasureChestTapped() {
    onCrownChestTapped.emit(GetChestStatus());
    // Surplus tasks are not carried over: 4 done of 3 still starts the next step at 0.
    _currentTasksCompleted = 0;
    const std::int32_t steps = _metaData ? static_cast<std::int32_t>(_metaData->RewardsArray.size()) : 1;
    // With three steps the number runs 0, 1, 2 and then stays at 2. Without a table, or with an
    // empty one, it comes out as 0.
    _currentRewardNumber = std::min(saturatingAdd(_currentRewardNumber, 1), std::max(steps - 1, 0));
    storeCounters();
    updateView();
    onCrownsUpdated.emit(GetChestStatus());
}

void TreasureChestController::ShowHideView(bool show) {
    if (TreasureChestView* view = _view.get()) {
        if (show) {
            view->ShowUi();
        } else {
            view->HideUi();
        }
    }
}

void TreasureChestController::ResetChest() {
    ResetSaveState();
}

void TreasureChestController::ResetSaveState() {
    _currentTasksCompleted = 0;
    _currentRewardNumber = 0;
    // Moving the stamp to now is what stops checkDailyReset from resetting again on the next tick.
    _lastTimeStampOfReset = WallClock::utcNow();
    storeResetTime();
    storeCounters();
    updateView();
    onCrownsUpdated.emit(GetChestStatus());
}

engine::Routine TreasureChestController::resetCheck() {
    while (true) {
        // Real seconds: the reset follows the wall clock whatever the game's time scale.
        co_await engine::WaitForSecondsRealtime{_resetTimerTick};
        checkDailyReset();
    }
}

void TreasureChestController::checkDailyReset() {
    const engine::CivilTime reset = WallClock::toUtc(_lastTimeStampOfReset);
    const engine::CivilTime now = WallClock::toUtc(WallClock::utcNow());
    // The whole date is compared, so a player back on the same day a year later still gets the reset.
    const bool otherDay =
        std::tie(reset.year, reset.month, reset.day) != std::tie(now.year, now.month, now.day);
    // With the stamp on the 4th, 08:59 UTC on the 5th has hour 8 and changes nothing, while 09:00
    // resets. Any different date counts, even an earlier one after the clock was set back.
    if (otherDay && now.hour > kResetHour) {
        ResetSaveState();
    }
}

void TreasureChestController::storeCounters() const {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    preferences.setInt(kCurrentTasksKey, _currentTasksCompleted);
    preferences.setInt(kCurrentRewardKey, _currentRewardNumber);
}

// Written in UTC, as awake takes the parsed text for UTC.
void TreasureChestController::storeResetTime() const {
    engine::io::Preferences::shared().setString(
        kLastResetKey, DateTimeText::formatLocaleDefault(WallClock::toUtc(_lastTimeStampOfReset)));
}

void TreasureChestController::updateView() const {
    if (TreasureChestView* view = _view.get()) {
        view->UpdateUi(GetChestStatus());
    }
}

}  // namespace game::TreasureChest
