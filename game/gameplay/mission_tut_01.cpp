/*
 * Leads the player through the tutorial by collecting finished actions as flags and redrawing the
 * instructions from them. The look step is found by a ray cast each update, while the zoom, slider
 * and shot steps are reported from outside through the event methods. Each of them sets its flag
 * and then calls CheckStatusTutorial, which works out what to show from all the flags together.
 * Flags are never cleared here, so progress only goes forward.
 */
#include "game/gameplay/mission_tut_01.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/highlighter.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/other_ui_controller.h"

namespace game {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

// Being visible is not enough: the group must also accept input and catch pointer rays before its
// controls can be used.
void unlock(const engine::Ref<engine::ui::CanvasGroup>& controls) {
    if (engine::ui::CanvasGroup* group = controls.get()) {
        group->setAlpha(1.0f);
        group->setInteractable(true);
        group->setBlocksRaycasts(true);
    }
}

}  // namespace

void MissionTut_01::awake() {
    engine::Engine& engine = engine::Engine::current();
    if (!TutorialCollider) {
        TutorialCollider = engine.find("TutorialCollider");
    }
    if (!mainCam) {
        mainCam = engine.findWithTag("MainCamera");
    }
    // A tutorial laid out apart from the player's rig and the mission screens finds their parts.
    if (!gunCam) {
        if (auto* outline = engine.findObjectOfType<engine::scene::OutlineRenderer>(true)) {
            gunCam = &outline->gameObject();
        }
    }
}

void MissionTut_01::start() {
    if (!pauseButton) {
        const auto* screens = engine::Engine::current().findObjectOfType<OtherUiController>(true);
        if (engine::ui::Button* button = screens != nullptr ? screens->pauseButton.get() : nullptr) {
            pauseButton = &button->gameObject();
        }
    }
    setActive(pauseButton, false);
}

void MissionTut_01::update() {
    // Casting starts after InitiateTutorial and ends with the first sighting, so the ray costs
    // nothing for the rest of the mission.
    if (!initialized || m_tutorialStatus.isLookingEnemy || !GameController::isTutorialMission()) {
        return;
    }
    const engine::GameObject* camera = mainCam.get();
    const engine::GameObject* target = TutorialCollider.get();
    if (camera == nullptr || target == nullptr) {
        return;
    }
    const engine::Transform& view = camera->transform();
    const std::optional<engine::physics::RaycastHit> hit =
        engine::physics::PhysicsWorld::get().raycast(view.position(), view.forward(), kLookDistance);
    if (hit && hit->gameObject() == target) {
        m_tutorialStatus.isLookingEnemy = true;
        CheckStatusTutorial();
    }
}

void MissionTut_01::ZoomButtonPressed() {
    m_tutorialStatus.zoomButtonPressed = true;
    CheckStatusTutorial();
}

void MissionTut_01::ZoomSliderDragged() {
    // A drag before the scope was raised is dropped, not remembered; the player has to drag again
    // afterwards. The shot depends on the slider flag in the same way.
    if (!m_tutorialStatus.zoomButtonPressed) {
        return;
    }
    m_tutorialStatus.draggedZoomSlider = true;
    CheckStatusTutorial();
}

void MissionTut_01::ButtonShootPressed() {
    if (!m_tutorialStatus.draggedZoomSlider) {
        return;
    }
    m_tutorialStatus.buttonShootAndHit = true;
    CheckStatusTutorial();
}

void MissionTut_01::InitiateTutorial() {
    // The first instruction is shown before initialized lets update() look for the target.
    CheckStatusTutorial();
    initialized = true;
}

void MissionTut_01::CheckStatusTutorial() {
    // Without the first instruction nothing is shown or unlocked, though the flags still advance.
    if (!m1) {
        return;
    }
    if (m_tutorialStatus.isLookingEnemy) {
        setActive(m1, false);
        setActive(TutorialCollider, false);
        unlock(AimCanvasG);
        setActive(m2, true);
    } else {
        setActive(m1, true);
    }
    // The blocks must stay in step order, because a later one undoes what an earlier one has just
    // shown. With the look and zoom flags set, the first block shows m2 again and this one hides
    // it, leaving m3.
    if (m_tutorialStatus.zoomButtonPressed) {
        setActive(m2, false);
        setActive(m3, true);
    }
    if (m_tutorialStatus.draggedZoomSlider) {
        setActive(m3, false);
        setActive(m4, true);
        setActive(m5, true);
        unlock(ShootCanvasG);
        engine::GameObject* camera = gunCam.get();
        if (auto* outline =
                camera != nullptr ? camera->getComponent<engine::scene::OutlineRenderer>() : nullptr) {
            outline->setEnabled(true);
        }
    }
    if (m_tutorialStatus.buttonShootAndHit) {
        setActive(m4, false);
        setActive(m5, false);
    }
}

}  // namespace game
