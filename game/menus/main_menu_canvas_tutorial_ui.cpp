/*
 * Runs the main menu's tutorials one step at a time over a masked overlay. A Show method passes
 * its tutorial to begin(), which refuses it if it is finished or another is running, and otherwise
 * starts its first valid step. Each step gets a callback to SomeTutorialStepFinished(), which
 * records the progress and either starts the next step or closes the overlay and raises the
 * finished signal. The running tutorial, the step index and the inserted step are shared by all of
 * these, so they change together.
 */
#include "game/menus/main_menu_canvas_tutorial_ui.h"

#include <algorithm>

#include "engine/tween/ui_tweens.h"
#include "game/menus/mission_menu_region_ui.h"
#include "game/menus/side_missions_list_ui.h"

namespace game {

namespace {

// An unset tutorial counts as done. begin() therefore refuses it before using the pointer, and
// AreTutorialsDone() does not wait for a tutorial the scene lacks.
bool done(const engine::Ref<MenuTutorial>& tutorial) {
    return !tutorial || tutorial->IsTutorialDone();
}

/// Moves and sizes `rect` onto the screen area of `target` over the seconds.
void tweenOnto(engine::ui::RectTransform& rect, const engine::ui::RectTransform& target, float seconds) {
    const engine::ui::RectTransform* parent = rect.parentRect();
    const engine::ui::Rect area = target.screenRect();
    glm::vec2 lo = area.min;
    glm::vec2 hi = area.max();
    if (parent != nullptr) {
        // Both corners go through the parent's space, because the tweens below work in local
        // units. Corners at (100, 50) and (300, 150) give a centre of (200, 100) and a size of
        // (200, 100).
        lo = parent->screenToLocal(lo);
        hi = parent->screenToLocal(hi);
    }
    // The rectangle is centred in its parent with its pivot in the middle, so its local position is
    // its anchored position.
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setPivot({0.5f, 0.5f});
    engine::tween::anchorPos(rect, (lo + hi) * 0.5f, seconds);
    // The absolute value keeps the size positive even if the conversion swaps the order of the
    // corners on an axis.
    engine::tween::sizeDelta(rect, glm::abs(hi - lo), seconds);
}

}  // namespace

void MainMenuCanvasTutorialUI::awake() {
    instance = this;
    if (engine::ui::Button* next = continueButton.get()) {
        const engine::Ref<MainMenuCanvasTutorialUI> self(this);
        next->onClick.add([self] {
            if (self) {
                self->continuePressed();
            }
        });
    }
    setOverlayShown(false);
}

void MainMenuCanvasTutorialUI::onDestroy() {
    // Clears the shared reference only while it still names this object, so a newer overlay that
    // has already registered itself is not lost when an older one goes.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool MainMenuCanvasTutorialUI::AreTutorialsDone() const {
    return done(missionsTutorial) && done(sideMissionsTutorial) && done(sideMissionsButtonTutorial) &&
           done(missionInfoPanelTutorial) && done(challengingMissionInfoPanelTutorial) &&
           done(weaponPanelTutorial) && done(missionsScreenReqCompleteTutorial);
}

bool MainMenuCanvasTutorialUI::IsCompleteSideMission() const {
    return done(missionInfoPanelTutorial);
}

std::string MainMenuCanvasTutorialUI::runningTutorial() const {
    return m_currentlyRunningTutorial ? m_currentlyRunningTutorial->TutorialFinishKey : std::string();
}

bool MainMenuCanvasTutorialUI::begin(const engine::Ref<MenuTutorial>& tutorial, TutorialAsset* insertAtOne) {
    // This test has to come before the insertion below: a refused call must not leave an extra
    // step in the tutorial's list.
    if (done(tutorial) || m_currentlyRunningTutorial) {
        return false;
    }
    if (insertAtOne != nullptr) {
        auto& steps = tutorial->tutorialAssets;
        // The extra step becomes the second one: a list of three grows to four with it at index 1.
        // In an empty list the index is held to 0, since inserting past the end is undefined.
        steps.insert(steps.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(steps.size())),
                     engine::Ref<TutorialAsset>(insertAtOne));
        m_insertedStep = insertAtOne;
    }
    m_currentlyRunningTutorial = tutorial;
    // Asked for after the insertion, so the tutorial chooses its starting step from the list that
    // will really be played.
    m_currentTutorialStep = tutorial->GetValidTutorialStep();
    if (engine::ui::CutoutMask* mask = unmaskScript.get()) {
        mask->setTarget(dummyRect.get());
    }
    StartATutorialStep();
    return true;
}

void MainMenuCanvasTutorialUI::ShowMissionsScreenTutorial() {
    begin(missionsTutorial, menuRegionUi ? menuRegionUi->GetFirstGreenButton() : nullptr);
}

void MainMenuCanvasTutorialUI::ShowSideMissionsButtonTutorial() {
    begin(sideMissionsButtonTutorial, nullptr);
}

void MainMenuCanvasTutorialUI::ShowSideMissionsScreenTutorial() {
    engine::GameObject* first =
        SideMissionsListUi ? SideMissionsListUi->GetFirstUnlockedSideMission() : nullptr;
    begin(sideMissionsTutorial,
          first != nullptr ? first->getComponentInChildren<TutorialAsset>(true) : nullptr);
}

void MainMenuCanvasTutorialUI::ShowInfoPanelTutorial() {
    begin(missionInfoPanelTutorial, nullptr);
}

void MainMenuCanvasTutorialUI::ShowChallengingMissionPopupTutorial() {
    begin(challengingMissionInfoPanelTutorial, nullptr);
}

void MainMenuCanvasTutorialUI::ShowWeaponPanelsTutorial() {
    begin(weaponPanelTutorial, nullptr);
}

void MainMenuCanvasTutorialUI::ShowReqCompleteTutorial() {
    begin(missionsScreenReqCompleteTutorial, nullptr);
}

void MainMenuCanvasTutorialUI::setOverlayShown(bool shown) {
    if (engine::GameObject* overlay = tutorialCanvasParent.get()) {
        overlay->setActive(shown);
    }
}

void MainMenuCanvasTutorialUI::StartATutorialStep() {
    MenuTutorial* tutorial = m_currentlyRunningTutorial.get();
    if (tutorial == nullptr || m_currentTutorialStep >= static_cast<int>(tutorial->tutorialAssets.size())) {
        return;
    }
    TutorialAsset* step = tutorial->tutorialAssets[static_cast<std::size_t>(m_currentTutorialStep)].get();
    if (step == nullptr) {
        // An empty slot counts as a finished step. The two methods then call each other until a
        // usable step is found or the tutorial is over.
        SomeTutorialStepFinished();
        return;
    }
    setOverlayShown(true);
    if (engine::ui::RectTransform* hole = dummyRect.get(); hole != nullptr && step->rectToMask) {
        tweenOnto(*hole, *step->rectToMask, TutorialStepTransitionDuration);
    }
    if (engine::ui::Text* text = tutorialMessageText.get()) {
        if (auto* rect = text->gameObject().getComponent<engine::ui::RectTransform>();
            rect != nullptr && step->textRect) {
            tweenOnto(*rect, *step->textRect, TutorialStepTransitionDuration);
        }
        text->setText("");
        engine::tween::typeText(*text, step->TutorialMessage(), TutorialTextAnimationDuration);
    }
    const engine::Ref<MainMenuCanvasTutorialUI> self(this);
    // The callback can come much later, so it holds a checked reference instead of a bare `this`.
    step->StartTutorialStep([self] {
        if (self) {
            self->SomeTutorialStepFinished();
        }
    });
}

void MainMenuCanvasTutorialUI::continuePressed() {
    MenuTutorial* tutorial = m_currentlyRunningTutorial.get();
    if (tutorial == nullptr || m_currentTutorialStep >= static_cast<int>(tutorial->tutorialAssets.size())) {
        return;
    }
    if (TutorialAsset* step =
            tutorial->tutorialAssets[static_cast<std::size_t>(m_currentTutorialStep)].get()) {
        // The index is not advanced in this branch; a real step reports its own end through the
        // callback it was started with.
        step->ExecuteEvent();
    } else {
        SomeTutorialStepFinished();
    }
}

void MainMenuCanvasTutorialUI::SomeTutorialStepFinished() {
    MenuTutorial* tutorial = m_currentlyRunningTutorial.get();
    if (tutorial == nullptr) {
        return;
    }
    auto& steps = tutorial->tutorialAssets;
    if (m_currentTutorialStep < static_cast<int>(steps.size())) {
        TutorialAsset* step = steps[static_cast<std::size_t>(m_currentTutorialStep)].get();
        if (step != nullptr) {
            step->m_stepFinished = nullptr;
            // Only a step of this show type is hidden here; steps of other types are left as they
            // are.
            if (step->showType == TutorialShowType::ShowHasToBeCalled) {
                step->Hide();
            }
        }
    }
    if (engine::ui::Text* text = tutorialMessageText.get()) {
        // The typing animation must be stopped before the text is cleared, or it would go on
        // writing the old message into the next step.
        engine::tween::killTweensOf(*text);
        text->setText("");
    }
    // The index moves first, so the stored value is the number of steps behind the player:
    // finishing index 0 stores 1.
    ++m_currentTutorialStep;
    tutorial->SetTutorialStepFinished(m_currentTutorialStep);
    if (!tutorial->IsTutorialDone()) {
        StartATutorialStep();
        return;
    }
    if (m_insertedStep) {
        // The inserted step belongs to this scene's copy of a button; the stored progress already
        // counts it, so the list goes back to the steps the scene gave it.
        steps.erase(std::remove(steps.begin(), steps.end(), m_insertedStep), steps.end());
        m_insertedStep = nullptr;
    }
    // The running tutorial is cleared before the signal goes out, so a listener may start another
    // one straight away; begin() would refuse it otherwise.
    m_currentlyRunningTutorial = nullptr;
    setOverlayShown(false);
    onTutorialFinished.emit();
}

}  // namespace game
