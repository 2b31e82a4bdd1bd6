#pragma once

#include "engine/core/component.h"

namespace engine::ui {

/// Clips everything under this object to its rectangle, using its own graphic as the stencil. Hosts
/// draw the masking graphic only when `showMaskGraphic` is set; pointers outside the rectangle miss the
/// clipped children.
class Mask : public Component {
public:
    ENGINE_CLONEABLE(Mask)

    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void setShowMaskGraphic(bool value) { m_showMaskGraphic = value; }

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine::ui
