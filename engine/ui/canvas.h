#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

/// How a canvas is shown: over everything, or by a camera (drawn with that camera's view, at
/// `planeDistance` in front of it). Both fill the screen, so layout and pointer tests are the same.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

/// How canvas units relate to screen pixels.
enum class ScaleMode {
    ConstantPixelSize,   ///< one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize  ///< the reference resolution is fitted to the screen, matching width or height
};

/// The root of an interface tree. A root canvas covers the screen; its rectangle is the screen size in
/// canvas units, with the pivot at the centre. Canvases draw (and take pointers) in ascending
/// `sortingOrder`, ties in hierarchy order, overlay canvases above camera canvases. A canvas inside
/// another is laid out as an ordinary element and draws with its parent unless it overrides sorting.
class Canvas : public Component {
public:
    ENGINE_CLONEABLE(Canvas)

    RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(RenderMode mode) { m_renderMode = mode; }
    /// The camera object of a camera canvas.
    Ref<GameObject> worldCamera() const { return m_worldCamera; }
    void setWorldCamera(Ref<GameObject> camera) { m_worldCamera = camera; }
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float distance) { m_planeDistance = distance; }

    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    /// A nested canvas with its own sorting order draws apart from its parent canvas.
    bool overrideSorting() const { return m_overrideSorting; }
    void setOverrideSorting(bool value) { m_overrideSorting = value; }

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    /// The pixel size of a canvas unit in ConstantPixelSize mode.
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float factor) { m_scaleFactor = factor; }
    glm::vec2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(glm::vec2 resolution) { m_referenceResolution = resolution; }
    /// 0 fits the reference width to the screen, 1 the height; values between blend the two.
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void setMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit for the current screen size.
    float effectiveScaleFactor() const;
    /// The screen's size in canvas units.
    glm::vec2 canvasSize() const;
    /// The root canvas rectangle in canvas units, relative to its centre.
    Rect canvasRect() const;
    /// From canvas units (origin at the screen centre) to screen pixels.
    glm::mat3 screenMatrix() const;

    /// True when no canvas lies above this one.
    bool isRootCanvas() const;
    /// The outermost canvas above this one, or this one.
    const Canvas* rootCanvas() const;
    /// Whether this canvas draws apart from others (a root canvas, or a nested one overriding sorting).
    bool drawsOwnLayer() const { return isRootCanvas() || m_overrideSorting; }

    /// Every drawn graphic of every active canvas, from the back to the front: canvases in sorting order,
    /// within a canvas in hierarchy order (later siblings on top). Hosts draw in this order and pointer
    /// tests walk it from the front.
    static std::vector<Graphic*> graphicsInDrawOrder();

protected:
    void awake() override;

private:
    void collect(const GameObject& object, std::vector<Graphic*>& out) const;

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> m_worldCamera;
    float m_planeDistance = 100.0f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    float m_scaleFactor = 1.0f;
    glm::vec2 m_referenceResolution{1920.0f, 1080.0f};
    float m_matchWidthOrHeight = 0.5f;
};

}  // namespace engine::ui
