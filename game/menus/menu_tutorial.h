#pragma once

#include "game/gameplay/tutorial.h"

namespace game {

/// One of the main menu's tutorials: its steps and the preference key of its progress, set on the
/// scene object.
class MenuTutorial : public Tutorial {
public:
    MenuTutorial() = default;
};

}  // namespace game
