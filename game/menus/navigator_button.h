#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// Binds the button on its object to one of the main-menu navigator's button operations, by name
/// ("playButtonPressed", "optionsButtonPressed", ...).
class NavigatorButton : public engine::Component {
public:
    std::string operation;

protected:
    void awake() override;
};

}  // namespace game
