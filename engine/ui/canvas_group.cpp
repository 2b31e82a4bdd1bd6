/*
 * Answers, for one object, how the canvas groups on it and its ancestors combine. The three static
 * queries share one upward walk and differ in their visitor: alpha multiplies along the whole
 * walk, while the two flags end it at the first false. Nothing is cached, so a changed group
 * counts in the next query.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine::ui {

namespace {

// Visits the enabled groups that govern an object, nearest first, until one ignores its parents or the
// visitor returns false.
template <class Visit>
void forEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* group : o->getComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            // Ends the walk after this object, not at once, so other groups on the same object
            // still count.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::alphaAt(const GameObject& object) {
    float alpha = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    bool result = true;
    forEachGroup(object, [&](const CanvasGroup& g) {
        // With no enabled group on the path the initial true stands.
        result = g.interactable();
        return result;
    });
    return result;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    bool result = true;
    forEachGroup(object, [&](const CanvasGroup& g) {
        result = g.blocksRaycasts();
        return result;
    });
    return result;
}

}  // namespace engine::ui
