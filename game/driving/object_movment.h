#pragma once

#include "engine/core/component.h"

namespace game {

/// Bobs an interface element: its anchored height goes to 5 and back over a second, for ever.
class ObjectMovment : public engine::Component {
public:
    ENGINE_CLONEABLE(ObjectMovment)

protected:
    void start() override;
};

}  // namespace game
