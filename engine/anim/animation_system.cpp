/*
 * Keeps a list of references to animation players. Each update first drops the references that
 * test false, then moves the active and enabled players on by one shared delta time.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/time.h"

namespace engine::anim {

void AnimationSystem::add(Animation& animation) {
    Ref<Animation> ref(animation);
    // A second entry would move the same player on twice per update.
    if (std::find(m_players.begin(), m_players.end(), ref) == m_players.end()) {
        m_players.push_back(ref);
    }
}

void AnimationSystem::remove(Animation& animation) {
    std::erase(m_players, Ref<Animation>(animation));
}

void AnimationSystem::update() {
    std::erase_if(m_players, [](const Ref<Animation>& ref) { return !ref; });
    const float dt = Time::deltaTime();
    for (const auto& ref : m_players) {
        if (Animation* animation = ref.get(); animation != nullptr && animation->isActiveAndEnabled()) {
            animation->advance(dt);
        }
    }
}

}  // namespace engine::anim
