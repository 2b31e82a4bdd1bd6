#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Text;
}

namespace engine::automation {

/// A button that keeps the run recorded so far (InputRecorder::saveNow): pressing the Button on its
/// object writes the replay, and its label reads "SAVED" or, when the run is not recorded or the file
/// cannot be written, "NOT SAVED".
class SaveReplayButton : public Component {
public:
    ENGINE_CLONEABLE(SaveReplayButton)

    Ref<ui::Text> label;

    void awake() override;
    /// Writes the replay now, as a press does; whether it was written.
    bool save();
};

}  // namespace engine::automation
