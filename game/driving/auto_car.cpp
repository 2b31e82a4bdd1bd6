/*
 * Puts a traffic car at the start of a path and runs its mover after a delay, with pausing and
 * resuming. The handle of the waiting start is shared by the methods, so a new start replaces one
 * still waiting and a stop cancels it.
 */
#include "game/driving/auto_car.h"

#include "engine/core/game_object.h"
#include "game/characters/paths_handler.h"

namespace game {

void AutoCar::awake() {
    myMove = getComponent<engine::scene::PathMover>();
    engine::scene::PathMover* mover = myMove.get();
    PathsHandler* paths = PathsHandler::Instance();
    engine::scene::WaypointPath* path = paths != nullptr ? paths->getPath(true, 0) : nullptr;
    if (mover == nullptr || path == nullptr || path->count() == 0) {
        return;
    }
    mover->setPath(path);
    const glm::vec3 first = path->point(0);
    const glm::vec3 at = transform().position();
    // Only x and z come from the waypoint; the car keeps its own height.
    transform().setPosition({first.x, at.y, first.z});
}

void AutoCar::driveBoy() {
    if (m_pendingStart) {
        stopRoutine(m_pendingStart);
    }
    m_pendingStart = startRoutine(startAfterDelay(delayStart));
}

engine::Routine AutoCar::startAfterDelay(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The wait is over, so the handle is cleared before moving; a later stop or start then does
    // not try to cancel this finished routine.
    m_pendingStart = {};
    startMoving();
}

void AutoCar::startMoving() {
    if (engine::scene::PathMover* mover = myMove.get()) {
        // A mover paused on its way goes on from where it stopped; one that never ran starts its path.
        if (mover->targetIndex() > 0) {
            mover->resume();
        } else {
            mover->startMoving();
        }
    }
}

void AutoCar::stopMoving() {
    if (m_pendingStart) {
        stopRoutine(m_pendingStart);
        m_pendingStart = {};
    }
    if (engine::scene::PathMover* mover = myMove.get()) {
        mover->pause();
    }
}

void AutoCar::moveAgain() {
    if (engine::scene::PathMover* mover = myMove.get()) {
        mover->resume();
    }
}

}  // namespace game
