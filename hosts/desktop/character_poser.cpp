/*
 * Turns a character's colliders into coloured primitives and moves them to suit the clips that are
 * playing. Clip names and weights are first reduced to a few numbers (stride, fall, crouch, raised
 * arms), and object names sort the colliders into limbs and sides. A first pass over the parts
 * finds the shoulder and hip pivots, and a second builds the shapes, adds clothing and applies
 * limb, stoop and body matrices. Everything is computed in unposed world space before those
 * matrices, and the colliders are only read.
 */
#include "hosts/desktop/character_poser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/mesh_renderer.h"

namespace hosts::desktop {

using engine::Color;
using engine::physics::ColliderShape;
using engine::physics::ShapeKind;
using engine::scene::PrimitiveShape;

namespace {

// Together with Side this keys the pivot maps in pose, so parts of equal kind and side swing about
// one shared point.
enum class PartKind { Head, Torso, Arm, Leg };
enum class Side { Middle, Left, Right };

std::string lower(std::string_view text) {
    std::string out(text);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// The order of the tests decides names that hold several words: head wins over arm, and arm over
// leg. The whole name is searched, including what stands before a ':', and whatever matches
// nothing counts as torso.
PartKind kindOf(const std::string& name) {
    std::string n = lower(name);
    if (n.find("head") != std::string::npos) {
        return PartKind::Head;
    }
    if (containsAny(n, {"bicep", "forearm", "arm", "hand", "elbow"})) {
        return PartKind::Arm;
    }
    if (containsAny(n, {"thigh", "shin", "leg", "calf", "knee", "foot"})) {
        return PartKind::Leg;
    }
    return PartKind::Torso;
}

// Looks only at what follows the last ':', or at the whole name without one. "rig:LThigh" is left
// because a capital follows the L, while plain "Leg" stays in the middle because its second letter
// is small. "RightArm" fails the prefix test too but is caught by the word "right".
Side sideOf(const std::string& name) {
    std::string bone = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
    std::string n = lower(bone);
    auto prefixed = [&](char letter) {
        return bone.size() > 1 && bone[0] == letter && std::isupper(static_cast<unsigned char>(bone[1]));
    };
    if (prefixed('L') || n.find("left") != std::string::npos) {
        return Side::Left;
    }
    if (prefixed('R') || n.find("right") != std::string::npos) {
        return Side::Right;
    }
    return Side::Middle;
}

/// A steady colour per character, so two people in a crowd wear different shirts.
Color shirtOf(const std::string& name) {
    // The hash depends on the name alone, so characters whose root objects share a name also share
    // a shirt. std::hash promises equal results only within one run of the program.
    std::size_t h = std::hash<std::string>{}(name);
    // Maps one byte of the hash to the range 0.25 to 0.85, which avoids both near-black and full
    // white: 0 gives 0.25 and 255 gives 0.85.
    auto channel = [&](int shift) { return 0.25f + static_cast<float>((h >> shift) & 0xff) / 255.0f * 0.6f; };
    return {channel(0), channel(8), channel(16), 1.0f};
}

/// A steady hair colour per character, from black through brown to fair.
Color hairOf(const std::string& name) {
    static constexpr Color kHair[] = {{0.08f, 0.07f, 0.06f, 1.0f},
                                      {0.25f, 0.16f, 0.09f, 1.0f},
                                      {0.42f, 0.28f, 0.15f, 1.0f},
                                      {0.7f, 0.58f, 0.36f, 1.0f},
                                      {0.35f, 0.33f, 0.32f, 1.0f}};
    // Uses the bits above the 24 that shirtOf reads, so the hair does not simply follow the shirt
    // colour.
    return kHair[(std::hash<std::string>{}(name) >> 24) % std::size(kHair)];
}

/// A shape placed in a part's frame: `offset` and `size` in shares of the part's size, turned with the
/// character.
PosedShape inFrame(PrimitiveShape shape, glm::vec3 centre, const glm::quat& turn, glm::vec3 partSize,
                   glm::vec3 offset, glm::vec3 size, const Color& color) {
    // The offset is scaled by the part's size before it is turned, so it follows the part's
    // proportions. Offsets count from the centre: 0.5 along z is the front face, which on a part
    // 0.2 deep lies 0.1 ahead of the centre.
    return {shape,
            glm::translate(glm::mat4(1.0f), centre + turn * (offset * partSize)) * glm::mat4_cast(turn) *
                glm::scale(glm::mat4(1.0f), size * partSize),
            color};
}

/// The end of a box farther from a point, along its longest side.
glm::vec3 farEnd(const ColliderShape& s, glm::vec3 from) {
    // Picks the index of the longest side, the lower index winning a tie. A box of 0.1 by 0.4 by
    // 0.1 gives 1, so its ends lie 0.2 from the centre along its turned y axis.
    int longest = s.size.x >= s.size.y ? (s.size.x >= s.size.z ? 0 : 2) : (s.size.y >= s.size.z ? 1 : 2);
    glm::vec3 axis(0.0f);
    axis[longest] = 1.0f;
    axis = s.rotation * axis * (s.size[longest] * 0.5f);
    return glm::distance(s.center + axis, from) > glm::distance(s.center - axis, from) ? s.center + axis
                                                                                       : s.center - axis;
}

glm::mat4 boxModel(const ColliderShape& s) {
    return glm::translate(glm::mat4(1.0f), s.center) * glm::mat4_cast(s.rotation) *
           glm::scale(glm::mat4(1.0f), s.size);
}

/// The rotation taking +Y to the capsule's local axis.
glm::quat capsuleFrame(const ColliderShape& s) {
    // Direction 0 is the local x axis and 2 the local z axis; any other value is taken as y and
    // needs no extra turn. The extra turn stands on the right so that it applies before the
    // collider's own rotation.
    if (s.direction == 0) {
        return s.rotation * glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
    }
    if (s.direction == 2) {
        return s.rotation * glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
    }
    return s.rotation;
}

/// The shapes of one collider, before posing: boxes as boxes, spheres as spheres, a capsule as its
/// middle cylinder and two end spheres, so its ends stay round at any proportions.
void shapesOf(const ColliderShape& s, const Color& color, std::vector<PosedShape>& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            out.push_back({PrimitiveShape::Box, boxModel(s), color});
            break;
        case ShapeKind::Sphere:
            out.push_back({PrimitiveShape::Sphere,
                           glm::translate(glm::mat4(1.0f), s.center) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * s.radius)),
                           color});
            break;
        case ShapeKind::Capsule: {
            glm::quat frame = capsuleFrame(s);
            // The height includes both round ends. With height 2 and radius 0.5 the sphere centres
            // sit 0.5 either side of the middle. A capsule no taller than its diameter gives 0, so
            // the cylinder is left out and both spheres fall on the centre.
            float half = std::max(0.0f, s.height * 0.5f - s.radius);
            glm::vec3 axis = frame * glm::vec3(0, 1, 0);
            glm::mat4 base = glm::translate(glm::mat4(1.0f), s.center) * glm::mat4_cast(frame);
            if (half > 0.0f) {
                out.push_back(
                    {PrimitiveShape::Cylinder,
                     base * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * s.radius, half, 2.0f * s.radius)),
                     color});
            }
            for (float end : {-half, half}) {
                out.push_back({PrimitiveShape::Sphere,
                               glm::translate(glm::mat4(1.0f), s.center + axis * end) *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * s.radius)),
                               color});
            }
            break;
        }
        // A mesh collider adds no shape of its own, though pose still calls dress for it.
        case ShapeKind::Mesh:
            break;
    }
}

// Read from right to left: the pivot is moved to the origin, the turn is made, and the pivot is
// moved back, so the pivot itself stays put.
glm::mat4 rotateAbout(glm::vec3 pivot, float degrees, glm::vec3 axis) {
    return glm::translate(glm::mat4(1.0f), pivot) *
           glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis) *
           glm::translate(glm::mat4(1.0f), -pivot);
}

/// What a part wears beyond its own shape: hair, headwear and eyes on the head, a vest on the chest,
/// a hand at the end of a forearm, a shoe at the end of a shin.
void dress(PartKind kind, const ColliderShape& part, glm::vec3 joint, const CharacterLook& look,
           const Color& hair, const Color& skin, const glm::quat& turn, std::vector<PosedShape>& out) {
    const glm::vec3 size = part.kind == ShapeKind::Sphere ? glm::vec3(2.0f * part.radius) : part.size;
    const Color dark{0.06f, 0.05f, 0.05f, 1.0f};
    switch (kind) {
        case PartKind::Head: {
            // The face looks along the character's forward axis (+Z); hair covers the crown and the back.
            const glm::vec3 c = part.center;
            // The mask's colour is on the head shape itself, set in pose; this adds only the strip
            // of skin around the eyes. The strip reaches 0.52 of the head's depth and the eyes
            // below reach 0.53, so the eyes stay visible in front of it.
            if (look.headwear == Headwear::Mask) {
                out.push_back(inFrame(PrimitiveShape::Box, c, turn, size, {0.0f, 0.12f, 0.47f},
                                      {0.8f, 0.16f, 0.1f}, skin));
            } else if (look.headwear == Headwear::Hood) {
                // The hood replaces the hair. Centred at -0.1 with a depth of 1.05, it ends at
                // 0.425 in front, short of the face at 0.5.
                out.push_back(inFrame(PrimitiveShape::Sphere, c, turn, size, {0.0f, 0.08f, -0.1f},
                                      {1.22f, 1.18f, 1.05f}, look.headwearColor));
            } else {
                out.push_back(inFrame(PrimitiveShape::Sphere, c, turn, size, {0.0f, 0.22f, -0.1f},
                                      {1.08f, 0.7f, 1.0f}, hair));
                if (look.headwear == Headwear::Cap) {
                    out.push_back(inFrame(PrimitiveShape::Cylinder, c, turn, size, {0.0f, 0.5f, 0.0f},
                                          {1.1f, 0.14f, 1.1f}, look.headwearColor));
                    out.push_back(inFrame(PrimitiveShape::Box, c, turn, size, {0.0f, 0.42f, 0.6f},
                                          {0.9f, 0.06f, 0.45f}, look.headwearColor));
                }
            }
            for (float x : {-0.2f, 0.2f}) {
                out.push_back(inFrame(PrimitiveShape::Box, c, turn, size, {x, 0.12f, 0.5f},
                                      {0.14f, 0.1f, 0.06f}, dark));
            }
            break;
        }
        case PartKind::Torso:
            if (look.vest) {
                // Shifted forward so that it stands out at the chest (0.08 + 0.47 = 0.55) but not
                // at the back (-0.39). Each part that counts as torso gets its own.
                out.push_back(inFrame(PrimitiveShape::Box, part.center, turn, size, {0.0f, 0.0f, 0.08f},
                                      {1.06f, 0.8f, 0.94f}, *look.vest));
            }
            break;
        // The distance test tells the lower part from the upper one. For a box of 0.1 by 0.4 by
        // 0.1 half the diagonal is about 0.21: an upper arm centred 0.2 below the shoulder gets no
        // hand, a forearm centred 0.6 below does. Only box parts qualify, here and for shoes.
        case PartKind::Arm:
            // A hand at the end of each forearm: the end of the part farther from the shoulder.
            if (part.kind == ShapeKind::Box && glm::distance(part.center, joint) > 0.5f * glm::length(size)) {
                out.push_back({PrimitiveShape::Sphere,
                               glm::translate(glm::mat4(1.0f), farEnd(part, joint)) *
                                   glm::scale(glm::mat4(1.0f), glm::vec3(std::min(size.x, size.z) * 1.25f)),
                               skin});
            }
            break;
        case PartKind::Leg:
            if (part.kind == ShapeKind::Box && glm::distance(part.center, joint) > 0.5f * glm::length(size)) {
                const glm::vec3 foot = farEnd(part, joint);
                const float w = std::min(size.x, size.z) * 1.15f;
                // The shoe is turned with the character, not with the shin, so a slanted shin does
                // not tilt it before posing. Its centre lies 0.35 w ahead and its length is 1.8 w,
                // so it runs from 0.55 w behind the shin's end to 1.25 w in front.
                out.push_back(
                    {PrimitiveShape::Box,
                     glm::translate(glm::mat4(1.0f), foot + turn * glm::vec3(0.0f, 0.0f, w * 0.35f)) *
                         glm::mat4_cast(turn) * glm::scale(glm::mat4(1.0f), glm::vec3(w, w * 0.6f, w * 1.8f)),
                     look.shoes});
            }
            break;
    }
}

}  // namespace

// Order counts within one motion: a clip named with both "run" and "walk" strides by 40 degrees,
// as "run" comes first. Different motions add up, so a clip such as "run_shoot" strides and raises
// the arms together.
CharacterPoser::CharacterPoser()
    : m_clipMotions{{"death", BodyMotion::Fall, 90.0f},      {"die", BodyMotion::Fall, 90.0f},
                    {"run", BodyMotion::Stride, 40.0f},      {"walk", BodyMotion::Stride, 25.0f},
                    {"duck", BodyMotion::Crouch, 0.45f},     {"crouch", BodyMotion::Crouch, 0.45f},
                    {"shoot", BodyMotion::RaiseArms, 80.0f}, {"fire", BodyMotion::RaiseArms, 80.0f},
                    {"aim", BodyMotion::RaiseArms, 80.0f}} {}

CharacterPoser::Pose CharacterPoser::poseOf(const engine::anim::Animation& animation) const {
    Pose pose;
    std::vector<engine::anim::PoseSample> samples = animation.pose();
    float total = 0.0f;
    for (const auto& s : samples) {
        // Two clips at full weight sum to 2 and count half each. A sum below one is left alone, so
        // a single clip at 0.3 moves the body only 30 percent of the way.
        total += s.weight;
    }
    // Weights past a sum of one are shares of the whole pose.
    float norm = total > 1.0f ? 1.0f / total : 1.0f;
    for (const auto& sample : samples) {
        std::string name = lower(sample.clip);
        float weight = sample.weight * norm;
        for (BodyMotion motion :
             {BodyMotion::Stride, BodyMotion::Fall, BodyMotion::Crouch, BodyMotion::RaiseArms}) {
            auto rule = std::find_if(m_clipMotions.begin(), m_clipMotions.end(), [&](const ClipMotion& m) {
                // An empty word would be found in every name, so such a rule is passed over.
                return m.motion == motion && !m.word.empty() && name.find(lower(m.word)) != std::string::npos;
            });
            if (rule == m_clipMotions.end()) {
                continue;
            }
            switch (motion) {
                case BodyMotion::Stride:
                    // One full sine per clip: a walk at weight 1 reaches 25 degrees at position
                    // 0.25, returns to 0 at 0.5 and reaches -25 at 0.75.
                    pose.stride += weight * rule->amount * std::sin(glm::two_pi<float>() * sample.position);
                    // Kept without the rule's amount, so the body roll derived from it does not
                    // grow with the length of the stride.
                    pose.wave += weight * std::sin(glm::two_pi<float>() * sample.position);
                    break;
                case BodyMotion::Fall: {
                    // Most of a death clip is the fall; the body then lies still.
                    float progress = std::min(1.0f, sample.position * 1.5f);
                    // With an amount of 90, position 0.5 gives 0.75 of the fall, or 67.5 degrees;
                    // from two thirds of the clip on it stays at 90.
                    pose.fall += weight * rule->amount * progress;
                    // The direction is not blended by weight: the last falling clip with a
                    // direction word sets it. Without such a word the earlier value stays, at
                    // first a fall backwards.
                    if (name.find("front") != std::string::npos) {
                        pose.fallDirection = {0.0f, 1.0f};
                    } else if (name.find("left") != std::string::npos) {
                        pose.fallDirection = {-1.0f, 0.0f};
                    } else if (name.find("right") != std::string::npos) {
                        pose.fallDirection = {1.0f, 0.0f};
                    }
                    break;
                }
                case BodyMotion::Crouch:
                    pose.crouch += weight * rule->amount;
                    break;
                case BodyMotion::RaiseArms:
                    pose.raise += weight * rule->amount;
                    break;
            }
        }
    }
    return pose;
}

// The fall direction must not be zero, since the axis built from it is normalised; the values
// poseOf assigns all have length one.
glm::mat4 CharacterPoser::bodyMatrix(const engine::Transform& root, const Pose& pose,
                                     const CharacterLook& look) {
    // The whole body sinks when crouching, tips over its feet when falling and, with a limp, rolls
    // onto the leg in front.
    glm::vec3 fallAxis =
        glm::normalize(root.right() * pose.fallDirection.y - root.forward() * pose.fallDirection.x);
    // The rightmost matrix applies first: sink, then roll, then tip over. Both turns pivot on the
    // root position, so the feet stay in place while the body falls.
    return rotateAbout(root.position(), pose.fall, fallAxis) *
           rotateAbout(root.position(), look.roll * pose.wave, root.forward()) *
           glm::translate(glm::mat4(1.0f), -root.up() * pose.crouch);
}

CharacterLook CharacterPoser::lookOf(const engine::anim::Animation& animation) const {
    // Without a callback the default look applies. The callback is asked anew on each call, so a
    // changed look shows at once.
    return m_lookOf ? m_lookOf(animation.gameObject()) : CharacterLook{};
}

// Goes through the same poseOf and lookOf as pose, so props match the drawn body as long as the
// animation does not advance between the two calls.
glm::mat4 CharacterPoser::bodyMatrix(const engine::anim::Animation& animation) const {
    return bodyMatrix(animation.transform(), poseOf(animation), lookOf(animation));
}

// The entries of parts must not be null, as each is dereferenced. No parts give an empty result.
std::vector<PosedShape> CharacterPoser::pose(
    const engine::anim::Animation& animation,
    const std::vector<const engine::physics::Collider*>& parts) const {
    const engine::Transform& root = animation.transform();
    const glm::vec3 right = root.right();
    const Pose pose = poseOf(animation);
    const CharacterLook look = lookOf(animation);
    const Color shirt = look.shirt.value_or(shirtOf(animation.gameObject().name()));
    const Color skin = look.skin.value_or(Color{0.86f, 0.70f, 0.58f, 1.0f});
    const Color trousers = look.trousers.value_or(Color{0.18f, 0.2f, 0.28f, 1.0f});
    const Color hair = look.hair.value_or(hairOf(animation.gameObject().name()));
    const glm::quat turn = root.rotation();

    struct Part {
        ColliderShape shape;
        PartKind kind;
        Side side;
        float top;
        int layer;
    };
    std::vector<Part> posed;
    // The shoulder and hip of each side: the top of the highest part of that limb, at its centre line.
    std::map<std::pair<PartKind, Side>, glm::vec3> joints;
    std::map<std::pair<PartKind, Side>, float> jointTop;
    // This pass must finish before any part is swung, because the highest part of a limb may come
    // last in the list.
    for (const engine::physics::Collider* collider : parts) {
        const std::string& name = collider->gameObject().name();
        Part part{collider->shape(), kindOf(name), sideOf(name), 0.0f, collider->gameObject().layer()};
        part.top = collider->bounds().max.y;
        auto key = std::make_pair(part.kind, part.side);
        // Keeps the highest top seen for each limb, the first part winning a tie. An upper arm
        // topping out at 1.4 and a forearm at 1.1 both turn about the point at 1.4.
        if (auto it = jointTop.find(key); it == jointTop.end() || part.top > it->second) {
            jointTop[key] = part.top;
            joints[key] = glm::vec3(part.shape.center.x, part.top, part.shape.center.z);
        }
        posed.push_back(std::move(part));
    }

    const glm::mat4 body = bodyMatrix(root, pose, look);
    // The upper body stoops about the hips: the top of the legs.
    float hips = root.position().y;
    // Starts from the root's height, so a character without leg parts stoops about its root
    // position.
    for (const auto& [key, top] : jointTop) {
        hips = key.first == PartKind::Leg ? std::max(hips, top) : hips;
    }
    const glm::vec3 hipPoint(root.position().x, hips, root.position().z);
    const glm::mat4 stoop = look.stoop != 0.0f ? rotateAbout(hipPoint, look.stoop, right) : glm::mat4(1.0f);
    // Arms held out in front swing little with the stride.
    const float armSwing = 0.8f * std::max(0.0f, 1.0f - look.reach / 90.0f);

    std::vector<PosedShape> out;
    for (const Part& part : posed) {
        float swing = 0.0f;
        // A part with no recognisable side swings like a left one.
        float sideSign = part.side == Side::Right ? -1.0f : 1.0f;
        if (part.kind == PartKind::Leg) {
            // Limp shortens the right leg's swing only: at 0.25 a stride of 40 degrees becomes 30.
            // Crouching adds the same angle to both legs, 54 degrees at a crouch of 0.45.
            const float stride = part.side == Side::Right ? pose.stride * (1.0f - look.limp) : pose.stride;
            swing = sideSign * stride + pose.crouch * 120.0f;
        } else if (part.kind == PartKind::Arm) {
            // Arms swing against the leg of their own side: at a stride of 25 the left leg turns
            // by 25 and the left arm by -20. The factor drops from 0.8 without reach to 0.4 at 45
            // degrees and 0 from 90. Raise and reach are subtracted for both arms, so these lift
            // together.
            swing = -sideSign * pose.stride * armSwing - pose.raise - look.reach;
        }
        glm::mat4 limb(1.0f);
        if (swing != 0.0f) {
            // The lookup always finds a pivot, because the first pass stored one for every kind
            // and side present. Upper and lower parts share it, so a limb swings as one stiff
            // piece.
            limb = rotateAbout(joints[{part.kind, part.side}], swing, right);
        }
        Color color = part.kind == PartKind::Head ? skin : (part.kind == PartKind::Leg ? trousers : shirt);
        if (part.kind == PartKind::Arm && look.bareArms) {
            color = skin;
        }
        // Legs are left out of the stoop, so only what is above the hips leans.
        const glm::mat4 upper = part.kind == PartKind::Leg ? glm::mat4(1.0f) : stoop;
        std::vector<PosedShape> shapes;
        if (part.kind == PartKind::Head && look.headwear == Headwear::Mask) {
            color = look.headwearColor;
        }
        shapesOf(part.shape, color, shapes);
        dress(part.kind, part.shape, joints[{part.kind, part.side}], look, hair, skin, turn, shapes);
        // Clothing from dress sits in the same list as the part's own shapes, so hands, shoes and
        // headwear move with their part.
        for (PosedShape& s : shapes) {
            // The order matters because the limb, hip and root pivots are all unposed world
            // positions. The limb turn must come first, then the stoop, then the body; applied the
            // other way round, a limb would turn about a point its joint has already left.
            s.model = body * upper * limb * s.model;
            s.layer = part.layer;
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace hosts::desktop
