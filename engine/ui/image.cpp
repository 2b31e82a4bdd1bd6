/*
 * Limits the fill amount and cuts the image's local rectangle down to the filled part.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::setFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::filledRect() const {
    Rect r = rectTransform().rect();
    if (m_type != ImageType::Filled) {
        return r;
    }
    if (m_fillMethod == FillMethod::Horizontal) {
        float w = r.size.x * m_fillAmount;
        // Origin 1 fills from the far edge: 200 wide at 0.25 starts 50 before the right side.
        float x = m_fillOrigin == 1 ? r.max().x - w : r.min.x;
        return {{x, r.min.y}, {w, r.size.y}};
    }
    if (m_fillMethod == FillMethod::Vertical) {
        float h = r.size.y * m_fillAmount;
        float y = m_fillOrigin == 1 ? r.max().y - h : r.min.y;
        return {{r.min.x, y}, {r.size.x, h}};
    }
    // Other fill methods get the whole rectangle, whatever the amount.
    return r;
}

}  // namespace engine::ui
