/*
 * Connects the Button on the same object to the input recorder: a press writes the recorded run
 * under the active scene's name, and the label shows the outcome.
 */
#include "engine/automation/save_replay_button.h"

#include "engine/automation/input_feed.h"
#include "engine/automation/input_recorder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine::automation {

void SaveReplayButton::awake() {
    if (auto* button = gameObject().getComponent<ui::Button>()) {
        // The listener holds a Ref instead of a bare this, so it can check that the component is
        // still there.
        const Ref<SaveReplayButton> self(this);
        button->onClick.add([self] {
            if (SaveReplayButton* saver = self.get()) {
                saver->save();
            }
        });
    }
}

bool SaveReplayButton::save() {
    InputRecorder* recorder = InputFeed::recorder();
    const bool saved = recorder != nullptr && recorder->saveNow(Engine::current().activeScene().name());
    if (ui::Text* text = label.get()) {
        text->setText(saved ? "SAVED" : "NOT SAVED");
    }
    return saved;
}

}  // namespace engine::automation
