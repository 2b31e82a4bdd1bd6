/*
 * Makes SaveReplayButton known to the content registry under a string name, with its label as a
 * field and save as a method.
 */
#include "engine/automation/register_automation_components.h"

#include "engine/automation/save_replay_button.h"
#include "engine/content/component_registry.h"
#include "engine/ui/text.h"

namespace engine::automation {

void registerAutomationComponents(content::ComponentRegistry& registry) {
    registry.type<SaveReplayButton>("SaveReplayButton")
        .field("label", &SaveReplayButton::label)
        .method("save", &SaveReplayButton::save);
}

}  // namespace engine::automation
