#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/core/color.h"
#include "engine/core/transform.h"
#include "engine/scene/mesh_renderer.h"

namespace engine::physics {
class Collider;
}

namespace hosts::desktop {

/// What a clip does to a character's drawn body, picked by a word in the clip's name.
enum class BodyMotion {
    Stride,     ///< arms and legs swing back and forth once per clip
    Fall,       ///< the whole body tips over about its feet as the clip plays
    Crouch,     ///< the body sinks and the legs bend
    RaiseArms,  ///< both arms point forward (aiming, shooting)
};

/// One rule of the clip table: clips whose name contains `word` move the body this way, `amount`
/// degrees (or, for Crouch, units of height).
struct ClipMotion {
    std::string word;
    BodyMotion motion = BodyMotion::Stride;
    float amount = 0.0f;
};

/// One shape of a posed character: a primitive and where it stands in the world.
struct PosedShape {
    engine::scene::PrimitiveShape shape = engine::scene::PrimitiveShape::Box;
    glm::mat4 model{1.0f};
    engine::Color color = engine::Color::white();
    int layer = 0;  ///< the layer of the part's object
};

/// Poses a character drawn from its body-part colliders (boxes, capsules, spheres) from the clips that
/// play on its Animation and their weights. The colliders stay where the game put them; only the
/// drawing moves. Parts are told apart by their object names: names with "head", arm words (bicep,
/// forearm, arm, hand) and leg words (thigh, shin, leg, calf, foot), on the left side when the name
/// after the last ':' starts with "L" and a capital letter or holds "left", on the right alike.
class CharacterPoser {
public:
    CharacterPoser();

    /// The clip table, the first matching rule of each motion counting. The game may replace it.
    const std::vector<ClipMotion>& clipMotions() const { return m_clipMotions; }
    void setClipMotions(std::vector<ClipMotion> motions) { m_clipMotions = std::move(motions); }

    /// The shapes of a character whose root carries `animation`, for its body parts.
    std::vector<PosedShape> pose(const engine::anim::Animation& animation,
                                 const std::vector<const engine::physics::Collider*>& parts) const;
    /// How the whole body is moved now (sunk when crouching, tipped over when falling): the character's
    /// own models and props are drawn through it, so they go down with the body.
    glm::mat4 bodyMatrix(const engine::anim::Animation& animation) const;

private:
    struct Pose {
        float stride = 0.0f;                   ///< signed swing of the left leg, degrees
        float fall = 0.0f;                     ///< degrees tipped over
        glm::vec2 fallDirection{0.0f, -1.0f};  ///< sideways and forward share of the fall (back: -1)
        float crouch = 0.0f;
        float raise = 0.0f;
    };
    Pose poseOf(const engine::anim::Animation& animation) const;
    static glm::mat4 bodyMatrix(const engine::Transform& root, const Pose& pose);

    std::vector<ClipMotion> m_clipMotions;
};

}  // namespace hosts::desktop
