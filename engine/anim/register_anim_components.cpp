/*
 * Makes the animation player usable by name: three settings as fields, and playback operations and
 * readings as methods that name their clip by text. registerAnimComponents hands addAnimTypes to
 * the registry, and each method added there is a lambda forwarding to the player it is given.
 */
#include "engine/anim/register_anim_components.h"

#include "engine/anim/animation.h"
#include "engine/content/component_registry.h"

namespace engine::anim {

namespace {

// The lambdas pick one overload each of play, stop and isPlaying, so "stop" here stops every clip.
// They carry no default arguments, so the player's 0.3 second fade does not apply.
void addAnimTypes(content::ComponentRegistry& registry) {
    registry.type<Animation>("Animation")
        .field("clipSet", &Animation::setClipSet, &Animation::clipSet)
        .field("defaultClip", &Animation::setDefaultClip, &Animation::defaultClip)
        .field("playAutomatically", &Animation::setPlayAutomatically, &Animation::playAutomatically)
        .method("play", [](Animation& a, std::string name) { return a.play(name); })
        .method("crossFade", [](Animation& a, std::string name,
                                float fadeLength) { return a.crossFade(name, fadeLength); })
        .method("blend", [](Animation& a, std::string name, float weight,
                            float fadeLength) { return a.blend(name, weight, fadeLength); })
        .method("stop", [](Animation& a) { a.stop(); })
        .method("isPlaying", [](Animation& a, std::string name) { return a.isPlaying(name); })
        .method("normalizedTime",
                [](Animation& a, std::string name) {
                    const AnimationState* s = a.state(name);
                    // An unknown clip reads as 0, just like one at its start.
                    return s != nullptr ? s->normalizedTime() : 0.0f;
                })
        .method("weight", [](Animation& a, std::string name) {
            const AnimationState* s = a.state(name);
            return s != nullptr ? s->weight() : 0.0f;
        });
}

}  // namespace

void registerAnimComponents(content::ComponentRegistry& registry) {
    registry.include(&addAnimTypes);
}

}  // namespace engine::anim
