#pragma once

#include "game/gameplay/as_action_preset.h"

namespace game {

/// A preset that behaves as the base one; scenes name it to keep the choice of kind visible.
class AP_SlowHitPreset : public AS_ActionPreset {};

}  // namespace game
