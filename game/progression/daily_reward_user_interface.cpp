/*
 * Runs the daily reward from building the calendar to paying a step and moving to the next day.
 * awake() loads the saved day into the TimeChecker, and start() copies it into currentDay, so that
 * order matters. ClaimReward() pays the step at currentDay and marks it claimed; RewardClaimed()
 * then advances and stores the checker's RewardDay. The claimed flags live in the shared
 * dailyRewards data, and the cells carry a copy of them for display.
 */
#include "game/progression/daily_reward_user_interface.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/io/preferences.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tweens.h"
#include "game/data/saturating.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

constexpr float kScrollSeconds = 0.5f;

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

// Adds a handler that runs the action only while the panel still exists. It adds without clearing,
// so wiring a button twice would run its action twice per press.
template <class F>
void onClick(const engine::Ref<engine::ui::Button>& button, engine::Ref<DailyRewardUserInterface> panel,
             F action) {
    if (engine::ui::Button* b = button.get()) {
        b->onClick.add([panel, action] {
            if (DailyRewardUserInterface* live = panel.get()) {
                action(*live);
            }
        });
    }
}

}  // namespace

void DailyRewardUserInterface::awake() {
    instence = this;
    setActive(panelDebug, isDebug);
    // A TimeChecker on the same object is only the fallback for an unset reference, and the
    // checker's link back to this panel is likewise filled only when empty.
    if (!timeChecker) {
        timeChecker = getComponent<TimeChecker>();
    }
    if (TimeChecker* checker = timeChecker.get()) {
        if (!checker->dailyRewardUserInterface) {
            checker->dailyRewardUserInterface = this;
        }
        // Has to happen in awake(), since start() copies RewardDay into currentDay. A player with
        // no stored day begins at step 0.
        checker->RewardDay = engine::io::Preferences::shared().getInt(TimeChecker::kCurrentDayKey, 0);
    }
}

void DailyRewardUserInterface::start() {
    // A snapshot: when RewardClaimed() raises RewardDay, currentDay stays on the paid step, and
    // the difference between the two shows that the day has already been moved on.
    currentDay = timeChecker ? timeChecker->RewardDay : 0;
    engine::Ref<DailyRewardUserInterface> self(this);
    onClick(btnClaimReward, self, [](DailyRewardUserInterface& p) { p.ClaimReward(); });
    onClick(btnRewardClaimed, self, [](DailyRewardUserInterface& p) { p.RewardClaimed(); });
    onClick(btnClaimRewardClose, self, [](DailyRewardUserInterface& p) { p.hidePanels(); });
    onClick(btnReset, self, [](DailyRewardUserInterface& p) {
        if (TimeChecker* checker = p.getTimeChecker()) {
            checker->Resetting();
        }
        p.ResetSetting();
    });
    onClick(btnReloadScene, self, [](DailyRewardUserInterface&) {
        engine::Engine& engine = engine::Engine::current();
        engine.loadScene(engine.activeScene().name());
    });
}

void DailyRewardUserInterface::hidePanels() {
    setActive(panalClaimReward, false);
    setActive(panalRewaredClaimed, false);
}

// The claim panel and the reward-claimed panel replace each other here, so a leftover collect card
// does not stay up beside a new offer.
void DailyRewardUserInterface::showClaimPanel(float seconds) {
    setActive(panalClaimReward, true);
    if (engine::ui::Image* picture = mgClaimReward.get()) {
        engine::tween::scaleY(picture->transform(), 1.0f, seconds);
    }
    setActive(panalRewaredClaimed, false);
}

// Rebuilds the list from scratch: old cells are destroyed, then the template is copied once per
// step. The clearing comes before the check for missing data, so a call without rewards or
// template leaves an empty calendar.
void DailyRewardUserInterface::InitializeDailyRewardsUI() {
    for (const engine::Ref<DailyRewardUI>& cell : m_cells) {
        if (DailyRewardUI* old = cell.get()) {
            engine::Engine::current().destroy(old->gameObject());
        }
    }
    m_cells.clear();
    DailyRewardUI* prefab = dailyRewardPrefab.get();
    engine::ui::ScrollRect* scroll = scrollRect.get();
    if (!dailyRewards || prefab == nullptr) {
        return;
    }
    const std::vector<RewardMetaAttribute>& steps = dailyRewards->rewardMetas;
    const std::int32_t rewardDay = timeChecker ? timeChecker->RewardDay : currentDay;
    // Cells go into the scroll list's content when there is one, otherwise beside the template
    // under its own parent.
    engine::Transform* list = scroll != nullptr && scroll->content() != nullptr
                                  ? &scroll->content()->transform()
                                  : prefab->transform().parent();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::GameObject& copy = engine::Engine::current().instantiate(prefab->gameObject(), list);
        copy.setName("Day " + std::to_string(i + 1));
        copy.setActive(true);
        DailyRewardUI* cell = copy.getComponent<DailyRewardUI>();
        m_cells.emplace_back(cell);
        if (engine::ui::Text* day = cell->textDay.get()) {
            day->setText("Day : " + std::to_string(i + 1));
        }
        if (engine::ui::Image* picture = cell->imageReward.get()) {
            picture->setSprite(steps[i].rewardSprite);
        }
        if (engine::ui::Text* reward = cell->textReward.get()) {
            reward->setText(rewardText(steps[i]));
        }
        // The state must be copied before Initilize(), which picks the colour and the claimed mark
        // from it.
        cell->state = steps[i].isClaimed;
        // Only the cell at the reward day can be clicked. Once that day lies past the last step,
        // no cell matches and the whole calendar is disabled.
        if (static_cast<std::int32_t>(i) == rewardDay) {
            cell->Initilize(true);
        } else {
            cell->Initilize(false);
            if (engine::GameObject* marker = cell->imgCurrentDay.get()) {
                marker->setActive(false);
            }
        }
    }
    if (scroll != nullptr) {
        // Maps the day to the 0 to 1 scroll range: day 3 of 7 steps gives 3 / 6 = 0.5, the middle.
        // With a single step the divisor would be zero, so the position is 0.
        const float position =
            steps.size() > 1 ? static_cast<float>(currentDay) / static_cast<float>(steps.size() - 1) : 0.0f;
        // The tween runs on after this method returns, so its getter and setter hold a Ref and
        // cope with the list being destroyed on the way.
        engine::Ref<engine::ui::ScrollRect> target(scroll);
        engine::tween::to<float>([target] { return target ? target->horizontalNormalizedPosition() : 0.0f; },
                                 [target](float value) {
                                     if (engine::ui::ScrollRect* s = target.get()) {
                                         s->setHorizontalNormalizedPosition(value);
                                     }
                                 },
                                 position, kScrollSeconds)
            .setEase(engine::tween::Ease::InOutSine)
            .setTarget(*scroll);
    }
}

// Returns null without reward data or when currentDay is outside the steps, for example day 7 of a
// 7-step calendar, whose last index is 6. Callers take null as nothing to pay or collect.
RewardMetaAttribute* DailyRewardUserInterface::currentStep() {
    if (!dailyRewards || currentDay < 0 ||
        currentDay >= static_cast<std::int32_t>(dailyRewards->rewardMetas.size())) {
        return nullptr;
    }
    return &dailyRewards->rewardMetas[static_cast<std::size_t>(currentDay)];
}

void DailyRewardUserInterface::ClaimReward() {
    RewardMetaAttribute* step = currentStep();
    // A step pays once: a second press before the calendar moves on must not pay it again.
    if (step == nullptr || step->isClaimed == DailyRewardState::CLAIMED) {
        return;
    }
    // The collect card says what was paid, amount and all.
    if (engine::ui::Text* name = textRewardClaimed.get()) {
        name->setText(rewardText(*step));
    }
    if (engine::ui::Image* picture = imgRewardClaimed.get()) {
        picture->setSprite(step->rewardSprite);
    }
    // Marked before the payment and the signal, so a further ClaimReward() call, even from a
    // listener, stops at the check above.
    step->isClaimed = DailyRewardState::CLAIMED;
    setActive(panalRewaredClaimed, true);
    const auto index = static_cast<std::size_t>(currentDay);
    // The step can be paid without a cell on display, as m_cells stays empty until the calendar is
    // built. An existing cell gets its new state first, then Initilize(false) redraws it and
    // disables its button.
    if (index < m_cells.size()) {
        if (DailyRewardUI* cell = m_cells[index].get()) {
            cell->state = DailyRewardState::CLAIMED;
            cell->Initilize(false);
        }
    }
    GlobalGameController& controller = *GlobalGameController::Instance();
    if (step->dailyRewardType == DailyRewardType::Gold) {
        controller.setGold(step->rewardAmount);
    } else {
        // Every reward type other than Gold is paid as money.
        controller.setMoney(step->rewardAmount);
    }
    // Raised last, so listeners see the step already marked and the controller already called.
    onRewardClaimed.emit(*step);
}

std::string DailyRewardUserInterface::rewardText(const RewardMetaAttribute& step) {
    return std::to_string(step.rewardAmount) + " " + step.rewardName;
}

// Checks activeInHierarchy, so a panel that is switched on under a hidden parent does not count as
// offering.
bool DailyRewardUserInterface::isOffering() const {
    return (panalClaimReward && panalClaimReward->activeInHierarchy()) ||
           (panalRewaredClaimed && panalRewaredClaimed->activeInHierarchy());
}

void DailyRewardUserInterface::leave() {
    // The reward-claimed panel is visible only after a payment, so closing it must count as
    // collecting; merely hiding it would leave the calendar on the paid day.
    if (panalRewaredClaimed && panalRewaredClaimed->activeInHierarchy()) {
        RewardClaimed();
        return;
    }
    hidePanels();
}

// Works once per paid step. With currentDay 2 and RewardDay 2 the first call stores 3, and a
// second call finds 3 against 2 and returns. A step that has not been claimed is refused too, so
// the calendar cannot skip an unpaid day.
void DailyRewardUserInterface::RewardClaimed() {
    TimeChecker* checker = timeChecker.get();
    RewardMetaAttribute* step = currentStep();
    // Only the step this panel paid moves the calendar on, and only once.
    if (checker == nullptr || step == nullptr || step->isClaimed != DailyRewardState::CLAIMED ||
        checker->RewardDay != currentDay) {
        return;
    }
    checker->RewardDay = saturatingAdd(checker->RewardDay, 1);
    // The new day is written to the preferences at once, under the key awake() reads, so the next
    // start of the panel resumes from it.
    engine::io::Preferences::shared().setInt(TimeChecker::kCurrentDayKey, checker->RewardDay);
    TimeChecker::storeLastShowNow();
    // Collected: the window goes, and the top bar already shows what was paid.
    hidePanels();
}

// Clears only the flags in the reward data. Cells already on display keep their look until
// InitializeDailyRewardsUI() builds them again, and currentDay is not changed.
void DailyRewardUserInterface::ResetSetting() {
    if (dailyRewards) {
        for (RewardMetaAttribute& step : dailyRewards->rewardMetas) {
            step.isClaimed = DailyRewardState::UNCLAIMED;
        }
    }
}

}  // namespace game
