/*
 * Draws the chest's status as one of two panels, with a bar and a "done/total" text, and passes
 * taps back to the controller. The controller pushes a status through UpdateUi after each change;
 * ShowUi pulls one itself. Hiding only switches the panels off, while state, bar and text keep
 * following the counters.
 */
#include "game/progression/treasure_chest_view.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/progression/treasure_chest_controller.h"

namespace game::TreasureChest {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

// A missing cap counts as zero width, so the bar may then use that space too.
float width(const engine::Ref<engine::ui::RectTransform>& rect) {
    return rect ? rect->rect().width() : 0.0f;
}

}  // namespace

void TreasureChestView::awake() {
    _controller = getComponent<TreasureChestController>();
    if (!_controller) {
        engine::Log::error("Chest Controller Not Found");
        return;
    }
    if (engine::ui::Button* button = chestButton.get()) {
        button->onClick.add([controller = _controller] {
            // Only a ready chest can be taken; a tap on a counting one does nothing.
            if (controller && controller->IsCurrentRewardReached()) {
                controller->TreasureChestTapped();
            }
        });
    }
}

void TreasureChestView::UpdateUi(const TreasureStatus& status) {
    TreasureChestController* controller = _controller.get();
    if (controller == nullptr) {
        return;
    }
    // The panel is chosen by asking the controller, while the bar and text use the status passed
    // in.
    _currentUiState = controller->IsCurrentRewardReached() ? UiState::ShowingChest : UiState::ShowingProgress;
    applyState();
    if (engine::ui::RectTransform* bar = fillBar.get()) {
        // Clamped because tasks may pass the requirement: 4 of 3 still gives a full bar.
        const float fraction = status.TotalTasksInReward > 0
                                   ? std::clamp(static_cast<float>(status.CurrentTasksCompleted) /
                                                    static_cast<float>(status.TotalTasksInReward),
                                                0.0f, 1.0f)
                                   : 0.0f;
        const engine::ui::RectTransform* parent = bar->parentRect();
        const float parentWidth = parent != nullptr ? parent->rect().width() : 0.0f;
        // With a parent 200 wide and caps of 10 each, full is 180. Half done gives 1 + 179 * 0.5 =
        // 90.5, and no tasks leave a bar 1 wide.
        const float full = parentWidth - width(leftCap) - width(rightCap);
        // The width is set along the horizontal axis with the bar's anchors as they are: sizeDelta
        // carries what the anchored area does not.
        const float target = 1.0f + (full - 1.0f) * fraction;
        // Anchors from 0 to 1 already span the 200, so sizeDelta becomes 90.5 - 200 = -109.5; with
        // both anchors equal it is the plain 90.5.
        const float anchored = parentWidth * (bar->anchorMax().x - bar->anchorMin().x);
        bar->setSizeDelta({target - anchored, bar->sizeDelta().y});
    }
    if (engine::ui::Text* count = tasksCompletionCount.get()) {
        count->setText(std::to_string(status.CurrentTasksCompleted) + "/" +
                       std::to_string(status.TotalTasksInReward));
    }
}

void TreasureChestView::applyState() {
    // Without this, a task counted while hidden would bring a panel back.
    if (_isHidden) {
        return;
    }
    const bool chest = _currentUiState == UiState::ShowingChest;
    setActive(treasureChestPanel, chest);
    setActive(treasureProgressPanel, !chest);
}

void TreasureChestView::ShowUi() {
    // Cleared before UpdateUi, or applyState would return without showing a panel.
    _isHidden = false;
    if (TreasureChestController* controller = _controller.get()) {
        UpdateUi(controller->GetChestStatus());
    }
}

void TreasureChestView::HideUi() {
    _isHidden = true;
    setActive(treasureChestPanel, false);
    setActive(treasureProgressPanel, false);
}

}  // namespace game::TreasureChest
