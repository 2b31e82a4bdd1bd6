#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine::anim {

class Animation;

/// Moves every enabled animation player on by the frame's game time, after all updates of the frame
/// (so clips started in an update play from that frame's pose on). Created on first use.
class AnimationSystem : public EngineSystem {
public:
    void add(Animation& animation);
    void remove(Animation& animation);
    void update() override;

private:
    std::vector<Ref<Animation>> m_players;
};

}  // namespace engine::anim
