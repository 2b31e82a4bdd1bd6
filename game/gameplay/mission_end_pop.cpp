/*
 * Settles a finished mission: it shows the scores, then turns NEXT or restart into a payment, a
 * scene change or both. InitTheseValues has to run first, because the total it stores is what is
 * later paid and the gold is read back from the text it displays. NEXT goes through an optional
 * double-reward offer, and its paths meet in GivePointsAndMoveToNextScene, which locks the screen,
 * pays and starts the delayed load of the main menu. Restart pays nothing; it reloads the scene,
 * outside the tutorial only after a confirmation that also charges energy.
 */
#include "game/gameplay/mission_end_pop.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/tween/ui_tweens.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/info_pop_up.h"
#include "game/progression/global_game_controller.h"
#include "game/services/ad_rewards.h"
#include "game/services/game_factory.h"

namespace game {

namespace {

constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kTutorialCompletedKey = "TutorialCompleted";

// A missing factory or ads handler counts as no ad, so the offer is simply not made.
bool rewardedAdAvailable() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
    QuorvanePackage::AdsHandler* ads = hub != nullptr ? hub->AdsHandler() : nullptr;
    return ads != nullptr && ads->IsRewardedVideoAvailable();
}

// The whole text must be one plain number, otherwise the result is 0. "25" gives 25, but "1,150"
// gives 0 because parsing stops at the comma before the end of the text; empty or overflowing text
// gives 0 too.
int parseWhole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

void setText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) {
        t->setText(std::move(value));
    }
}

void reloadScene() {
    engine::Time::setTimeScale(1.0f);
    engine::Engine& engine = engine::Engine::current();
    engine.loadScene(engine.activeScene().name());
}

}  // namespace

std::string missionEndPop::formatN0(long long value) {
    const std::string digits = std::to_string(std::llabs(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come form whole groups of three. For 1150
        // that happens at i = 1, with 3 digits left, giving "1,150"; the i > 0 test keeps 150 from
        // becoming ",150".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void missionEndPop::awake() {
    // The click handlers hold a reference to the screen instead of a bare pointer, so a click that
    // arrives after the screen is gone does nothing.
    const engine::Ref<missionEndPop> self(this);
    const std::pair<engine::Ref<engine::ui::Button>, void (missionEndPop::*)()> buttons[] = {
        {nextButton, &missionEndPop::nextButtonPressed},
        {restartButton, &missionEndPop::restartButtonPressed},
    };
    for (const auto& [button, handler] : buttons) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.add([self, handler = handler] {
                if (missionEndPop* screen = self.get()) {
                    (screen->*handler)();
                }
            });
        }
    }
}

void missionEndPop::InitTheseValues(const std::string& missionText, int objective, int headshot,
                                    int multiKill, const std::string& goldReward) {
    // Widening the first term makes the whole sum 64-bit, so three large int scores can't
    // overflow.
    m_total = static_cast<long long>(objective) + headshot + multiKill;
    setText(totalScore, formatN0(m_total));
    setText(scores,
            fmt::format("{}\n\n{}\n\n{}", formatN0(objective), formatN0(headshot), formatN0(multiKill)));
    // This text is also the source of the gold payment: MissionPoints parses it, so a reward with
    // separators or words would pay 0.
    setText(goldGiven, goldReward);
    setText(missionEndLine, missionText);
}

bool missionEndPop::IsTutorialLevel() {
    return GameController::isTutorialMission();
}

// Without a mission controller the mission counts as lost, which means no gold, no experience and
// no double-reward offer.
bool missionEndPop::isWon() {
    const GameController* mission = GameController::Instance();
    return mission != nullptr && mission->isGameWin;
}

OtherUiController* missionEndPop::screens() const {
    return engine::Engine::current().findObjectOfType<OtherUiController>(true);
}

// Looks first at the popup set on this screen, then at the one of the mission screens, then at any
// in the scene. The result may still be null.
InfoPopUp* missionEndPop::infoPopUp() const {
    if (InfoPopUp* set = pop.get()) {
        return set;
    }
    if (OtherUiController* controller = screens(); controller != nullptr && controller->pop) {
        return controller->pop.get();
    }
    return engine::Engine::current().findObjectOfType<InfoPopUp>(true);
}

void missionEndPop::nextButtonPressed() {
    if (m_leaving) {
        return;
    }
    engine::Time::setTimeScale(1.0f);
    SoundManager::Instance()->StopLevelEndSound();
    GlobalGameController::Instance()->openToMainMenu = true;

    // The tutorial stores its completion key and leaves at once, so it never reaches the offer
    // below.
    if (IsTutorialLevel()) {
        if (std::shared_ptr<LevelMeta> mission = GameController::selectedMission()) {
            engine::io::Preferences::shared().setString(kTutorialCompletedKey,
                                                        mission->LevelInfo().completeKey);
        }
        GivePointsAndMoveToNextScene();
        return;
    }
    InfoPopUp* popup = infoPopUp();
    if (isWon() && !doubleRewardTriedOnce && popup != nullptr && rewardedAdAvailable()) {
        // Set before the popup opens, so pressing NEXT again while the offer is showing skips it
        // and pays the plain total.
        doubleRewardTriedOnce = true;
        const engine::Ref<missionEndPop> self(this);
        popup->initWithMessage(
            "DOUBLE REWARD", "2X your cash earnings by watching a Sponsored Video!",
            [self] {
                if (missionEndPop* screen = self.get()) {
                    screen->acceptDoubleReward();
                }
            },
            [self] {
                if (missionEndPop* screen = self.get()) {
                    screen->GivePointsAndMoveToNextScene();
                }
            });
        return;
    }
    GivePointsAndMoveToNextScene();
}

void missionEndPop::acceptDoubleReward() {
    if (m_leaving) {
        return;
    }
    const engine::Ref<missionEndPop> self(this);
    // Without an ad by now the offer lapses and the plain total is paid.
    AdRewards::DoubleReward([self] {
        missionEndPop* screen = self.get();
        if (screen == nullptr) {
            return;
        }
        // payableTotal reads this flag when MissionPoints runs, so it raises the payment only if
        // set before then. With a total of 1150 the label counts up to 2300 and 2300 is paid.
        screen->m_doubled = true;
        if (engine::ui::Text* total = screen->totalScore.get()) {
            engine::tween::countNumber(*total, screen->m_total, 2 * screen->m_total, kDoubleCountSeconds,
                                       &missionEndPop::formatN0, true);
        }
    });
    if (InfoPopUp* popup = infoPopUp()) {
        popup->hide();
    }
    GivePointsAndMoveToNextScene();
}

void missionEndPop::GivePointsAndMoveToNextScene() {
    if (m_leaving) {
        return;
    }
    // Set before anything is paid, so a repeated click or a late popup answer returns at the check
    // above and can't pay twice.
    m_leaving = true;
    showLeaving();
    MissionPoints();
    startRoutine(ShiftToNextScene());
}

void missionEndPop::showLeaving() {
    // The main menu is a few seconds away: the screen answers the click at once, so nobody clicks
    // again thinking the first one was lost.
    for (const engine::Ref<engine::ui::Button>& button : {nextButton, restartButton}) {
        if (engine::ui::Button* b = button.get()) {
            b->setInteractable(false);
        }
    }
    if (engine::ui::Button* next = nextButton.get()) {
        if (auto* label = next->gameObject().getComponentInChildren<engine::ui::Text>()) {
            label->setText(kLeavingLabel);
        }
    }
}

// Only the experience has its own once-only flag here. Money and gold are handed over on every
// call, so the once-only rule for them rests on m_leaving in GivePointsAndMoveToNextScene.
void missionEndPop::MissionPoints() {
    GlobalGameController* controller = GlobalGameController::Instance();
    controller->setMoney(static_cast<std::int32_t>(payableTotal()));
    if (isWon()) {
        const engine::ui::Text* gold = goldGiven.get();
        controller->setGold(gold != nullptr ? parseWhole(gold->text()) : 0);
        if (!xpGiven) {
            xpGiven = true;
            std::shared_ptr<LevelMeta> mission = GameController::selectedMission();
            // No selected mission, or one without an experience reward, adds 0.
            controller->addToXp(mission ? mission->LevelRewards().levelXpReward.value_or(0) : 0);
        }
    }
    if (InfoPopUp* popup = infoPopUp()) {
        popup->hide();
    }
}

engine::Routine missionEndPop::ShiftToNextScene() {
    co_await engine::WaitForSeconds{kLeaveSeconds};
    engine::Engine::current().loadScene(kMainMenu);
}

void missionEndPop::restartButtonPressed() {
    SoundManager::Instance()->StopLevelEndSound();
    // The tutorial restarts straight away, with no energy check, charge or confirmation.
    if (IsTutorialLevel()) {
        reloadScene();
        return;
    }
    OtherUiController* controller = screens();
    if (controller == nullptr) {
        return;
    }
    // Too little to start the level leads to the add-energy screen instead of the confirmation,
    // and the player has to press restart again afterwards.
    if (!GlobalGameController::Instance()->isLevelStartable()) {
        controller->topBarAddEnergyPressed();
        return;
    }
    controller->showConfirmationDialogue(
        [] {
            GlobalGameController* game = GlobalGameController::Instance();
            if (game->selectedLevel) {
                // Energy is taken only once the player confirms, and before the reload: a
                // requirement of 5 becomes a change of -5. A level without a requirement restarts
                // at no cost.
                if (std::optional<std::int32_t> energy = game->selectedLevel->Requirements().reqEnergy) {
                    game->changeEnergy(-*energy);
                }
            }
            reloadScene();
        },
        [] {
            // The main menu's scene is "MainMenu"; the lower-case name would load nothing.
            engine::Time::setTimeScale(1.0f);
            engine::Engine::current().loadScene(kMainMenu);
        });
}

}  // namespace game
