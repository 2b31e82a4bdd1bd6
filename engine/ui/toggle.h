#pragma once

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class ToggleGroup;

/// An on/off control. A click flips it; in a group, turning one on turns the others off, and a group
/// that does not allow switching off keeps its last toggle on. The check-mark graphic is shown (fade
/// alpha 1) exactly while the toggle is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    ENGINE_CLONEABLE(Toggle)

    /// Raised with the new state on every change.
    UiSignal<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    /// Changes the state and tells the listeners; a change the group refuses does nothing.
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const { return m_group.get(); }
    /// Joins a group (nullptr leaves it); joining with the toggle on turns the group's others off.
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* graphic);

    void onPointerClick(const PointerEventData& event) override;
    void remapReferences(const CloneMap& map) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ToggleGroup;

    void set(bool on, bool notify);
    void showGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

}  // namespace engine::ui
