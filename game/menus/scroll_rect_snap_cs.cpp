/*
 * Keeps a horizontal list aligned to a snap point by moving its content, not its buttons. Each
 * update measures the buttons on screen, picks the nearest, clicks it if it differs from the last
 * one, and then glides the content unless a drag or a clicked move is under way. MoveToClicked is
 * the other mover: it runs over several frames towards a labelled button while clickedToMove holds
 * the automatic glide off. The two share panel, so that flag is what keeps them from pulling
 * against each other.
 */
#include "game/menus/scroll_rect_snap_cs.h"

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// Folds the ASCII letters A to Z only; other bytes pass unchanged, so accented letters must match
// exactly.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Screen x of an element's pivot; distances to the snap point are compared on screen, where the content
// and the snap point share one frame.
float screenX(const engine::ui::RectTransform& rect) {
    return rect.localToScreen(glm::vec2(0.0f)).x;
}

}  // namespace

engine::ui::Button* ScrollRectSnap_CS::button(int index) const {
    if (index < 0 || index >= static_cast<int>(bttn.size())) {
        return nullptr;
    }
    return bttn[static_cast<std::size_t>(index)].get();
}

// A missing button counts as x 0, which makes the content glide to its zero position.
float ScrollRectSnap_CS::buttonX(int index) const {
    engine::ui::Button* b = button(index);
    return b != nullptr ? engine::ui::RectTransform::require(b->gameObject()).anchoredPosition().x : 0.0f;
}

void ScrollRectSnap_CS::start() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0.0f);
    distReposition.assign(bttn.size(), 0.0f);
    if (bttnLength >= 2) {
        // The gap is cut to a whole number, so 150.8 becomes 150. With fewer than two buttons the
        // field keeps its earlier value.
        bttnDistance = static_cast<int>(std::abs(buttonX(1) - buttonX(0)));
    }
}

void ScrollRectSnap_CS::update() {
    const engine::ui::RectTransform* snap = center.get();
    if (snap == nullptr || bttn.empty()) {
        return;
    }
    // Buttons may have been added or removed since start, and the loop below indexes both arrays
    // by button.
    distance.resize(bttn.size(), 0.0f);
    distReposition.resize(bttn.size(), 0.0f);
    const float snapX = screenX(*snap);
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < bttn.size(); ++i) {
        engine::ui::Button* b = bttn[i].get();
        if (b == nullptr) {
            continue;
        }
        // Positive means the button lies left of the snap point: with the snap point at 400 and
        // the button at 520 this is -120, and the distance is 120.
        distReposition[i] = snapX - screenX(engine::ui::RectTransform::require(b->gameObject()));
        distance[i] = std::abs(distReposition[i]);
        // On a tie the later button wins.
        if (nearest < 0 || distance[i] <= nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance[i];
        }
    }
    if (nearest < 0) {
        return;
    }
    // Clicks happen on a change only, not every frame. minButtonNum starts at 0, so a list that
    // opens with button 0 nearest doesn't click it.
    if (nearest != minButtonNum) {
        minButtonNum = nearest;
        triggerButton(minButtonNum);
    }
    if (!dragging && !clickedToMove) {
        // The content moves opposite to the button's offset: a button at x 300 calls for the
        // content at -300.
        LerpToBttn(-buttonX(minButtonNum));
    }
}

void ScrollRectSnap_CS::LerpToBttn(float position) {
    engine::ui::RectTransform* content = panel.get();
    if (content == nullptr) {
        return;
    }
    glm::vec2 at = content->anchoredPosition();
    // Each step covers a share of the remaining way, so the glide slows as it nears. From 0
    // towards -300 with 0.02 s frames the share is 0.1, giving -30, then -57.
    at.x = glm::mix(at.x, position, engine::Time::deltaTime() * kSnapSpeed);
    content->setAnchoredPosition(at);
}

void ScrollRectSnap_CS::triggerButton(int number) {
    if (engine::ui::Button* b = button(number)) {
        // Selection comes first, so click handlers run with this button already selected.
        b->select();
        b->onClick.emit();
    }
}

engine::Routine ScrollRectSnap_CS::MoveToClicked(std::string clickedWPText) {
    // The caller may run this on its own object, so the list is looked up again after every frame.
    const engine::Ref<ScrollRectSnap_CS> self(this);
    const std::string wanted = lowerCase(std::move(clickedWPText));
    int target = -1;
    for (int i = 0; i < static_cast<int>(bttn.size()) && target < 0; ++i) {
        engine::ui::Button* b = button(i);
        // The label is looked for on a child object named "Text"; a button without one can't be
        // matched.
        engine::Transform* label = b != nullptr ? b->transform().find("Text") : nullptr;
        auto* text = label != nullptr ? label->gameObject().getComponent<engine::ui::Text>() : nullptr;
        if (text != nullptr && lowerCase(text->text()) == wanted) {
            target = i;
        }
    }
    if (target >= 0) {
        float elapsed = 0.0f;
        while (elapsed < kClickedSeconds) {
            if (engine::ui::RectTransform* content = panel.get()) {
                glm::vec2 at = content->anchoredPosition();
                at.x = glm::mix(at.x, -buttonX(target), engine::Time::deltaTime() * kClickedSpeed);
                content->setAnchoredPosition(at);
            }
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame{};
            if (!self) {
                co_return;
            }
        }
    }
    // Also reached when no label matched, so the automatic snapping resumes either way.
    clickedToMove = false;
}

void ScrollRectSnap_CS::onBeginDrag(const engine::ui::PointerEventData&) {
    StartDrag();
}

void ScrollRectSnap_CS::onEndDrag(const engine::ui::PointerEventData&) {
    EndDrag();
}

}  // namespace game
