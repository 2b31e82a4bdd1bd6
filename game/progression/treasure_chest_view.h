#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/treasure_status.h"

namespace game::TreasureChest {

class TreasureChestController;

/// Which panel the chest shows.
enum class UiState { ShowingChest = 0, ShowingProgress = 1 };

/// The chest's panels: the progress bar with "done/total" while counting, the chest once the step's
/// tasks are done.
class TreasureChestView : public engine::Component {
public:
    engine::Ref<engine::GameObject> treasureChestPanel;
    engine::Ref<engine::GameObject> treasureProgressPanel;
    engine::Ref<engine::ui::Text> tasksCompletionCount;
    engine::Ref<engine::ui::RectTransform> fillBar;
    engine::Ref<engine::ui::RectTransform> leftCap;
    engine::Ref<engine::ui::RectTransform> rightCap;
    /// The ready chest's button: a tap takes the chest.
    engine::Ref<engine::ui::Button> chestButton;

    /// Shows the panel of the status and fills the bar.
    void UpdateUi(const TreasureStatus& status);
    void ShowUi();
    void HideUi();

    UiState currentUiState() const { return _currentUiState; }
    bool isHidden() const { return _isHidden; }

protected:
    void awake() override;

private:
    void applyState();

    engine::Ref<TreasureChestController> _controller;
    UiState _currentUiState = UiState::ShowingProgress;
    bool _isHidden = false;
};

}  // namespace game::TreasureChest
