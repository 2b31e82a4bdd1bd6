#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/progression/daily_reward_ui.h"
#include "game/progression/rewards_meta.h"
#include "game/progression/time_checker.h"

namespace game {

/// The daily-reward panel: the calendar's step cells in a horizontal list, the claim panel that pays
/// the current step, and the reward-claimed panel whose button moves the calendar on.
class DailyRewardUserInterface : public engine::Component {
public:
    /// The live panel.
    static inline engine::Ref<DailyRewardUserInterface> instence;
    /// Raised when a step is paid, with the step; the menu plays the money sound and counts a task.
    static inline engine::Signal<const RewardMetaAttribute&> onRewardClaimed;

    engine::Ref<RewardsMeta> dailyRewards;
    /// The template cell the calendar's cells are copied from (kept inactive in the scene).
    engine::Ref<DailyRewardUI> dailyRewardPrefab;
    bool isDebug = false;
    engine::Ref<engine::GameObject> panelDebug;
    engine::Ref<engine::ui::Button> btnReset;
    engine::Ref<engine::ui::Button> btnReloadScene;
    engine::Ref<engine::GameObject> panalClaimReward;
    /// The claim panel's picture, grown to full height when the panel opens.
    engine::Ref<engine::ui::Image> mgClaimReward;
    engine::Ref<engine::ui::Button> btnClaimReward;
    engine::Ref<engine::ui::Button> btnClaimRewardClose;
    engine::Ref<engine::ui::Text> textClaimRewardTimeDue;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> panalRewaredClaimed;
    engine::Ref<engine::ui::Text> textRewardClaimed;
    engine::Ref<engine::ui::Image> imgRewardClaimed;
    engine::Ref<engine::ui::Button> btnRewardClaimed;
    engine::Ref<engine::ui::Text> topBarGold;
    engine::Ref<engine::ui::Text> topBarMoney;

    /// Builds one cell per step; the current step's cell is the clickable one.
    void InitializeDailyRewardsUI();
    /// Pays the current step once.
    void ClaimReward();
    /// Moves the calendar on after the current step was claimed.
    void RewardClaimed();
    /// Debug reset: every step back to unclaimed.
    void ResetSetting();

    /// The step index taken when the panel started.
    std::int32_t getCurrentDay() const { return currentDay; }
    TimeChecker* getTimeChecker() const { return timeChecker.get(); }
    const std::vector<engine::Ref<DailyRewardUI>>& cells() const { return m_cells; }
    /// Hides the claim and the reward-claimed panels.
    void hidePanels();
    /// Opens the claim panel, its picture growing to full height over the seconds.
    void showClaimPanel(float seconds);
    /// The claim panel or the reward-claimed panel is on screen.
    bool isOffering() const;
    /// The player leaves the window: a paid step is collected, an unclaimed one waits for later.
    void leave();
    /// What a step pays, as the cells and the collect card write it: "250 Cash", "1 Gold Bar".
    static std::string rewardText(const RewardMetaAttribute& step);

protected:
    void awake() override;
    void start() override;

private:
    RewardMetaAttribute* currentStep();

    std::int32_t currentDay = 0;
    engine::Ref<TimeChecker> timeChecker;
    std::vector<engine::Ref<DailyRewardUI>> m_cells;
};

}  // namespace game
