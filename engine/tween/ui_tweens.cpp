/*
 * Builds tweens for interface elements by wrapping an element's accessors in lambdas, handing them
 * to the general factories and making the element the tween's target through owned. The lambdas
 * hold plain pointers, so a new shortcut must go through owned as well. Tweens made with tween::to
 * read their start value when they first play, while the text shortcuts fix theirs at the call.
 * The factories are called with the tween:: prefix because parameters named to and text hide the
 * functions of the same name.
 */
#include "engine/tween/ui_tweens.h"

#include <utility>

#include "engine/tween/value_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine::tween {

namespace {

// The setters run only while the tween's target, the element itself, lives; the manager ends the tween
// first, so they may hold it by pointer.
Tween owned(Tween tween, Object& element) {
    return tween.setTarget(element);
}

// Each step reads the whole position again and replaces one component, so an X and a Y tween can
// run on one element together. Writing back a position captured at the start would make each undo
// the other's movement.
Tween anchorAxis(ui::RectTransform& rect, int axis, float to, float duration) {
    ui::RectTransform* r = &rect;
    auto get = [r, axis] { return r->anchoredPosition()[axis]; };
    auto set = [r, axis](float value) {
        glm::vec2 p = r->anchoredPosition();
        p[axis] = value;
        r->setAnchoredPosition(p);
    };
    return owned(tween::to(get, set, to, duration), rect);
}

}  // namespace

Tween fade(ui::CanvasGroup& group, float to, float duration) {
    ui::CanvasGroup* g = &group;
    return owned(tween::to([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, duration),
                 group);
}

Tween fade(ui::Graphic& graphic, float to, float duration) {
    ui::Graphic* g = &graphic;
    return owned(tween::to([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, duration),
                 graphic);
}

// Writes all four channels, so a fade running on the same graphic competes with it for alpha. The
// blend is not clamped: an ease that reaches 1.1 on the way from 0 to 1 passes 1.1 to the setter.
Tween color(ui::Graphic& graphic, Color to, float duration) {
    ui::Graphic* g = &graphic;
    return owned(tween::to([g] { return g->color(); }, [g](Color c) { g->setColor(c); }, to, duration),
                 graphic);
}

Tween fillAmount(ui::Image& image, float to, float duration) {
    ui::Image* i = &image;
    return owned(
        tween::to([i] { return i->fillAmount(); }, [i](float f) { i->setFillAmount(f); }, to, duration),
        image);
}

// Both axes share one ease and are written together, so a single-axis tween on the same element
// has its component overwritten whenever this one steps after it.
Tween anchorPos(ui::RectTransform& rect, glm::vec2 to, float duration) {
    ui::RectTransform* r = &rect;
    return owned(tween::to([r] { return r->anchoredPosition(); },
                           [r](glm::vec2 p) { r->setAnchoredPosition(p); }, to, duration),
                 rect);
}

Tween anchorPosX(ui::RectTransform& rect, float to, float duration) {
    return anchorAxis(rect, 0, to, duration);
}

Tween anchorPosY(ui::RectTransform& rect, float to, float duration) {
    return anchorAxis(rect, 1, to, duration);
}

Tween sizeDelta(ui::RectTransform& rect, glm::vec2 to, float duration) {
    ui::RectTransform* r = &rect;
    return owned(
        tween::to([r] { return r->sizeDelta(); }, [r](glm::vec2 s) { r->setSizeDelta(s); }, to, duration),
        rect);
}

// Starts from the element's current rectangle rather than its size delta, and writes through
// setSize, so `to` is a full size and not an offset from the anchors.
Tween size(ui::RectTransform& rect, glm::vec2 to, float duration) {
    ui::RectTransform* r = &rect;
    return owned(tween::to([r] { return r->rect().size; }, [r](glm::vec2 s) { r->setSize(s); }, to, duration),
                 rect);
}

Tween normalizedPos(ui::ScrollRect& scroll, glm::vec2 to, float duration) {
    ui::ScrollRect* s = &scroll;
    return owned(tween::to([s] { return s->normalizedPosition(); },
                           [s](glm::vec2 p) { s->setNormalizedPosition(p); }, to, duration),
                 scroll);
}

// Uses the scroll view's own single-axis accessors, so it needs no read and rewrite of the whole
// vector as anchorAxis does.
Tween horizontalNormalizedPos(ui::ScrollRect& scroll, float to, float duration) {
    ui::ScrollRect* s = &scroll;
    return owned(tween::to([s] { return s->horizontalNormalizedPosition(); },
                           [s](float p) { s->setHorizontalNormalizedPosition(p); }, to, duration),
                 scroll);
}

Tween verticalNormalizedPos(ui::ScrollRect& scroll, float to, float duration) {
    ui::ScrollRect* s = &scroll;
    return owned(tween::to([s] { return s->verticalNormalizedPosition(); },
                           [s](float p) { s->setVerticalNormalizedPosition(p); }, to, duration),
                 scroll);
}

// Never reads the element's current content. The rich text flag is read once here, so switching it
// on the element later does not reach a running tween.
Tween typeText(ui::Text& text, const std::string& content, float duration) {
    ui::Text* t = &text;
    return owned(tween::text([t](const std::string& s) { t->setText(s); }, std::string(), content, duration,
                             ScrambleMode::None, text.richText()),
                 text);
}

// The starting string is taken at the call and not at the first play: content set during a delay
// is replaced by a change that starts from the older text.
Tween text(ui::Text& text, const std::string& to, float duration, ScrambleMode scramble) {
    ui::Text* t = &text;
    return owned(tween::text([t](const std::string& s) { t->setText(s); }, text.text(), to, duration,
                             scramble, text.richText()),
                 text);
}

// The start number comes from the caller; the text's current content is not parsed.
Tween countNumber(ui::Text& text, long long from, long long to, float duration, NumberTween::Formatter format,
                  bool scramble) {
    ui::Text* t = &text;
    return owned(tween::countNumber([t](const std::string& s) { t->setText(s); }, from, to, duration,
                                    std::move(format), scramble),
                 text);
}

}  // namespace engine::tween
