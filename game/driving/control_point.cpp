/*
 * Marks the object with its tag and draws its delay once, on waking.
 */
#include "game/driving/control_point.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void ControlPoint::awake() {
    gameObject().setTag("controlPoint");
    npcDelay = engine::Random::range(npcDelayMin, npcDelayMax);
}

}  // namespace game
