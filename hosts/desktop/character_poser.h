#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/core/color.h"
#include "engine/core/transform.h"
#include "engine/scene/mesh_renderer.h"

namespace engine {
class GameObject;
}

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

/// What a character wears on the head.
enum class Headwear {
    None,  ///< bare head with its hair
    Cap,   ///< a peaked cap over the hair
    Hood,  ///< a hood over the head, the face left open
    Mask,  ///< a knitted mask over the whole head, open at the eyes
};

/// How one kind of character looks and carries itself, beyond what its clips do: its colours (unset: the
/// plain look, a shirt of its own per character), its hair and headwear, a vest over the shirt, a forward
/// stoop of the upper body, arms held out in front, and a limping gait that favours one leg and rolls the
/// body from side to side. Everyone has eyes, hands and shoes.
struct CharacterLook {
    std::optional<engine::Color> skin;
    std::optional<engine::Color> shirt;
    std::optional<engine::Color> trousers;
    std::optional<engine::Color> hair;  ///< unset: a colour of its own per character
    Headwear headwear = Headwear::None;
    engine::Color headwearColor{0.12f, 0.12f, 0.13f, 1.0f};
    std::optional<engine::Color> vest;  ///< a vest or jacket front over the chest
    engine::Color shoes{0.1f, 0.09f, 0.08f, 1.0f};
    bool bareArms = false;  ///< the arms in the skin's colour, not the shirt's
    float stoop = 0.0f;     ///< degrees the upper body leans forward from the hips
    float reach = 0.0f;     ///< degrees the arms are raised forward, whatever the clip
    float limp = 0.0f;      ///< 0 to 1: how much less the right leg swings than the left
    float roll = 0.0f;      ///< degrees the body rolls to the side of the leg in front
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

    /// The look of each character by its root object; the game may set it (every character has the
    /// plain look without).
    using LookOf = std::function<CharacterLook(const engine::GameObject& root)>;
    void setLookOf(LookOf lookOf) { m_lookOf = std::move(lookOf); }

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
        float wave = 0.0f;  ///< the stride's swing from -1 to 1 (the left leg in front at 1)
    };
    Pose poseOf(const engine::anim::Animation& animation) const;
    CharacterLook lookOf(const engine::anim::Animation& animation) const;
    static glm::mat4 bodyMatrix(const engine::Transform& root, const Pose& pose, const CharacterLook& look);

    std::vector<ClipMotion> m_clipMotions;
    LookOf m_lookOf;
};

}  // namespace hosts::desktop
