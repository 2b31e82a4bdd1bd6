/*
 * Creates a marker for each criminal, moves the markers with the criminals on screen and removes
 * them after a time or on request. showMarkersForSeconds fills markerEnemy and sets
 * m_upgradeActive, and lateUpdate then places the markers for as long as that flag holds.
 * HideMarker ends the display early through the same two helpers.
 */
#include "game/gameplay/spotter_effect.h"

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/gameplay/mission_characters.h"

namespace game {

namespace {

// Puts a marker's pivot on a screen point, whatever rectangle it sits in.
void placeOnScreen(engine::GameObject& marker, glm::vec2 screen) {
    // A local position is measured within the parent rectangle, so the screen point is converted
    // into the parent's space first; without a parent it is used as it is.
    engine::ui::RectTransform& rect = engine::ui::RectTransform::require(marker);
    engine::ui::RectTransform* parent = rect.parentRect();
    rect.setLocalPosition(parent != nullptr ? parent->screenToLocal(screen) : screen);
}

}  // namespace

void SpotterEffect::start() {
    markerOffset = glm::vec3(0.0f, 25.0f, 0.0f);
}

engine::Routine SpotterEffect::showMarkersForSeconds(float time) {
    // Markers of an earlier run that is still going stay where they are; only the list forgets them.
    markerEnemy.clear();
    for (AS_BulletHiter* criminal : MissionCharacters::current().getAllCriminals()) {
        engine::GameObject* marker = engine::content::Templates::instantiate(markerTemplate, &transform());
        // A criminal whose marker could not be created gets no entry, so it is simply left
        // unmarked.
        if (marker != nullptr) {
            markerEnemy.emplace_back(criminal, marker);
        }
    }
    setMarkerState(true);
    m_upgradeActive = true;
    isMarkerOn = true;
    co_await engine::WaitForSeconds{time};
    setMarkerState(false);
    m_upgradeActive = false;
    destroyAllMarkers();
}

engine::Routine SpotterEffect::test() {
    co_await engine::WaitForSeconds{3.0f};
    co_await showMarkersForSeconds(20.0f);
}

void SpotterEffect::HideMarker() {
    if (!isMarkerOn) {
        return;
    }
    setMarkerState(false);
    m_upgradeActive = false;
    destroyAllMarkers();
    isMarkerOn = false;
}

void SpotterEffect::setMarkerState(bool value) {
    for (const MarkerEntry& entry : markerEnemy) {
        if (engine::GameObject* marker = entry.second.get()) {
            marker->setActive(value);
        }
    }
}

// The entries stay in the list afterwards; callers clear m_upgradeActive first so that lateUpdate
// no longer works on them.
void SpotterEffect::destroyAllMarkers() {
    for (const MarkerEntry& entry : markerEnemy) {
        if (engine::GameObject* marker = entry.second.get()) {
            engine::Engine::current().destroy(*marker);
        }
    }
}

void SpotterEffect::lateUpdate() {
    if (!m_upgradeActive || markerEnemy.empty()) {
        return;
    }
    // Without a main camera the markers keep their last places.
    engine::scene::Camera* camera = engine::scene::Camera::main();
    if (camera == nullptr) {
        return;
    }
    for (const MarkerEntry& entry : markerEnemy) {
        AS_BulletHiter* criminal = entry.first.get();
        engine::GameObject* marker = entry.second.get();
        if (criminal != nullptr && marker != nullptr) {
            // The offset is added in world space before projecting: with (0, 25, 0), a criminal at
            // (10, 0, 5) has its marker at the screen point of (10, 25, 5).
            glm::vec3 screen = camera->worldToScreenPoint(criminal->transform().position() + markerOffset);
            placeOnScreen(*marker, glm::vec2(screen));
        }
    }
}

}  // namespace game
