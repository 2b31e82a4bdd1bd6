#pragma once

#include "engine/core/component.h"

namespace engine::ui {

/// Clips everything under this object to its rectangle (a scissor area, no stencil graphic).
class RectMask2D : public Component {
public:
    ENGINE_CLONEABLE(RectMask2D)
};

}  // namespace engine::ui
