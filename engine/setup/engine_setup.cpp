/*
 * Fills the caller's component registry by passing it to one register function per engine module,
 * in a fixed order; nothing is kept here between calls.
 */
#include "engine/setup/engine_setup.h"

#include "engine/anim/register_anim_components.h"
#include "engine/audio/register_audio_components.h"
#include "engine/automation/register_automation_components.h"
#include "engine/content/component_registry.h"
#include "engine/effects/register_effects_components.h"
#include "engine/nav/register_nav_components.h"
#include "engine/physics/register_physics_components.h"
#include "engine/scene/register_scene_components.h"
#include "engine/ui/register_ui_components.h"

namespace engine {

// The list is written out by hand, so a module added to the engine needs its own call here and its
// header included above, or this function leaves its components out.
void registerEngineComponents(content::ComponentRegistry& registry) {
    scene::registerSceneComponents(registry);
    nav::registerNavComponents(registry);
    physics::registerPhysicsComponents(registry);
    anim::registerAnimComponents(registry);
    audio::registerAudioComponents(registry);
    effects::registerEffectsComponents(registry);
    ui::registerUiComponents(registry);
    automation::registerAutomationComponents(registry);
}

}  // namespace engine
