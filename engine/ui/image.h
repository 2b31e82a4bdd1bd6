#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

/// How an image fills its rectangle.
enum class ImageType { Simple, Sliced, Tiled, Filled };
/// How a filled image shows its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
/// 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right. Radial180: the edge 0 bottom, 1 left,
/// 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

/// A picture (or a plain coloured rectangle when it has none) drawn in its rectangle. The picture is a
/// resource path that the host resolves; the image only keeps the reference.
class Image : public Graphic {
public:
    ENGINE_CLONEABLE(Image)

    /// Resource path of the picture; empty draws a plain rectangle in the image's colour.
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string path) { m_sprite = std::move(path); }

    ImageType type() const { return m_type; }
    void setType(ImageType type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    /// 0..1, clamped.
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount);
    /// Radial fills run clockwise when set.
    bool fillClockwise() const { return m_fillClockwise; }
    void setFillClockwise(bool value) { m_fillClockwise = value; }
    /// Keep the picture's proportions inside the rectangle.
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool value) { m_preserveAspect = value; }

    /// The part of the rectangle (own units, relative to the pivot) a horizontal or vertical fill shows;
    /// the whole rectangle for other kinds of image (radial fills are cut by the host).
    Rect filledRect() const;

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    FillOrigin m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace engine::ui
