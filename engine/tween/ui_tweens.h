#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/tween/number_tween.h"
#include "engine/tween/text_tween.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace engine::tween {

// Shortcuts that tween interface elements; each tween's target is the element, so it ends with it.
// Scales and rotations of an element are its Transform's: use the transform shortcuts for those.

/// Alpha of a fade group (and so of everything under it).
Tween fade(ui::CanvasGroup& group, float to, float duration);
/// Alpha of an image's or a text's colour.
Tween fade(ui::Graphic& graphic, float to, float duration);
/// Colour of an image or a text, alpha included.
Tween color(ui::Graphic& graphic, Color to, float duration);
/// Fill amount of a filled image (0 to 1).
Tween fillAmount(ui::Image& image, float to, float duration);

/// Anchored position of an element.
Tween anchorPos(ui::RectTransform& rect, glm::vec2 to, float duration);
Tween anchorPosX(ui::RectTransform& rect, float to, float duration);
Tween anchorPosY(ui::RectTransform& rect, float to, float duration);
/// Size delta of an element.
Tween sizeDelta(ui::RectTransform& rect, glm::vec2 to, float duration);
/// Size of an element's rectangle, whatever its anchors.
Tween size(ui::RectTransform& rect, glm::vec2 to, float duration);

/// Normalized scroll position of a scroll view (0 left or bottom, 1 right or top).
Tween normalizedPos(ui::ScrollRect& scroll, glm::vec2 to, float duration);
Tween horizontalNormalizedPos(ui::ScrollRect& scroll, float to, float duration);
Tween verticalNormalizedPos(ui::ScrollRect& scroll, float to, float duration);

/// Types a text's new content in from nothing, character by character.
Tween typeText(ui::Text& text, const std::string& content, float duration);
/// Changes a text's content from what it shows now into another, revealed from the left.
Tween text(ui::Text& text, const std::string& to, float duration, ScrambleMode scramble = ScrambleMode::None);
/// Counts a number shown in a text; see NumberTween.
Tween countNumber(ui::Text& text, long long from, long long to, float duration,
                  NumberTween::Formatter format = {}, bool scramble = false);

}  // namespace engine::tween
