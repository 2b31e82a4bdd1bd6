#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Fades and gates a whole branch of the interface. Alphas multiply down the tree; a group that is not
/// interactable makes every control under it unclickable; a group that does not block raycasts lets
/// pointers pass through its branch. A group with `ignoreParentGroups` stops the walk upward.
/// Blocking does not depend on alpha: a fully transparent group still catches pointers.
class CanvasGroup : public Component {
public:
    ENGINE_CLONEABLE(CanvasGroup)

    float alpha() const { return m_alpha; }
    /// Clamped to 0..1.
    void setAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool value) { m_interactable = value; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    /// Product of the alphas of the enabled groups on the object and above it.
    static float alphaAt(const GameObject& object);
    /// False when an enabled group on the object or above it is not interactable.
    static bool interactableAt(const GameObject& object);
    /// False when an enabled group on the object or above it does not block raycasts.
    static bool blocksRaycastsAt(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
