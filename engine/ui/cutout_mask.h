#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

/// Covers the whole screen in its colour except for a hole over a target rectangle, which follows the
/// target as it moves. Pointers on the cover stop there; pointers in the hole pass through to what lies
/// under it. With no target the cover has no hole.
class CutoutMask : public Graphic {
public:
    ENGINE_CLONEABLE(CutoutMask)

    CutoutMask() { setColor({0.0f, 0.0f, 0.0f, 0.7f}); }

    RectTransform* target() const { return m_target.get(); }
    void setTarget(RectTransform* target) { m_target = target; }
    /// Extra room around the target, in screen pixels.
    float padding() const { return m_padding; }
    void setPadding(float pixels) { m_padding = pixels; }

    /// The hole on screen, nothing without a target.
    std::optional<Rect> holeScreenRect() const;

    bool hitTest(glm::vec2 screenPoint) const override;
    void remapReferences(const CloneMap& map) override { m_target = map.map(m_target); }

private:
    Ref<RectTransform> m_target;
    float m_padding = 0.0f;
};

}  // namespace engine::ui
