/*
 * Works out the scale between canvas units and screen pixels, and gathers the graphics of all
 * canvases into one back-to-front list. Size, rectangle and screen matrix all derive from
 * effectiveScaleFactor, so they agree with each other. For drawing, each canvas with a layer of
 * its own is sorted first, then collect walks its object tree and leaves out the parts that belong
 * to other layers.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Canvas::awake() {
    RectTransform::require(gameObject());
}

void Canvas::setMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::effectiveScaleFactor() const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) {
        // Falls back to 1 for zero or negative factors, since canvasSize divides by the result.
        return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
    }
    if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    glm::vec2 screen = screenArea().size;
    // Blending in log space keeps the scale symmetric: a screen twice as wide and half as high as the
    // reference gives 1 at a match of 0.5, not 1.25.
    float logWidth = std::log2(screen.x / m_referenceResolution.x);
    // With a 1920x1080 reference, a 3840x1080 screen gives logs of 1 and 0; a match of 0.5 blends
    // them to 0.5, a scale of about 1.41.
    float logHeight = std::log2(screen.y / m_referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m_matchWidthOrHeight);
}

glm::vec2 Canvas::canvasSize() const {
    return screenArea().size / effectiveScaleFactor();
}

Rect Canvas::canvasRect() const {
    glm::vec2 size = canvasSize();
    return {-size * 0.5f, size};
}

glm::mat3 Canvas::screenMatrix() const {
    // Points are scaled first and then moved to the screen centre. On a 1920x1080 screen at scale
    // 2, canvas point (100, 0) lands on pixel (1160, 540).
    glm::mat3 m = glm::translate(glm::mat3(1.0f), screenArea().size * 0.5f);
    return glm::scale(m, glm::vec2(effectiveScaleFactor()));
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (o->getComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas found, so the outermost one wins.
    // Disabled canvases count too.
    for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

void Canvas::collect(const GameObject& object, std::vector<Graphic*>& out) const {
    if (!object.activeInHierarchy()) {
        return;
    }
    // The starting object is exempt, otherwise a nested canvas that overrides sorting would
    // exclude itself from its own layer.
    if (&object != &gameObject()) {
        // A switched-off nested canvas hides its part; one with its own sorting is a layer of its own.
        if (auto* nested = object.getComponent<Canvas>();
            nested != nullptr && (!nested->enabled() || nested->overrideSorting())) {
            return;
        }
    }
    // An object's own graphics go in before its children's, so children draw over their parent.
    for (Graphic* g : object.getComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) {
            out.push_back(g);
        }
    }
    for (const auto& child : object.children()) {
        collect(*child, out);
    }
}

std::vector<Graphic*> Canvas::graphicsInDrawOrder() {
    struct Layer {
        const Canvas* canvas;
        int band;
        int order;
    };
    std::vector<Layer> layers;
    for (Canvas* c : Engine::current().findObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled() || !c->drawsOwnLayer()) {
            continue;
        }
        const Canvas* root = c->rootCanvas();
        // The band comes from the root canvas, so a nested layer's own render mode has no effect.
        // It is compared before the order: an overlay canvas at -5 still draws above a camera
        // canvas at 100.
        int band = root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        layers.push_back({c, band, c->sortingOrder()});
    }
    // The sort must be stable, as canvases with equal band and order keep the sequence in which
    // they were found.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.band != b.band ? a.band < b.band : a.order < b.order;
    });
    std::vector<Graphic*> out;
    for (const Layer& layer : layers) {
        layer.canvas->collect(layer.canvas->gameObject(), out);
    }
    return out;
}

}  // namespace engine::ui
