#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_node.h"

namespace engine::tween {

/// Runs every tween of the game in the late phase of the frame, after the components' lateUpdate. Tweens
/// run on game time unless set to real time. A tween with a target ends, without calling its setter or
/// callbacks again, once that target is destroyed.
///
/// The manager is created on first use with its default settings and survives scene loads; tweens
/// without a target go on across them.
class TweenManager : public EngineSystem {
public:
    /// The current engine's manager, created on first use.
    static TweenManager& instance();
    /// The current engine's manager, or nullptr when there is none (or no engine).
    static TweenManager* find();

    void lateUpdate() override;

    /// Takes a new node and plays it at the top level from the next tween step.
    TweenNode& add(std::unique_ptr<TweenNode> node);
    template <class N, class... Args>
    N& create(Args&&... args) {
        return static_cast<N&>(add(std::make_unique<N>(std::forward<Args>(args)...)));
    }
    /// A live node (not killed) by id; nullptr when it is gone.
    TweenNode* node(TweenId id) const;

    /// Ends a node: completes it first when asked, then calls its onKill.
    void kill(TweenNode& node, bool complete = false);
    /// Jumps a node to its end and removes it unless it was told to stay.
    void complete(TweenNode& node);
    /// Kills every top-level tween and sequence whose target is this object; returns how many.
    int killTweensOf(const Object& target, bool complete = false);
    /// Kills every top-level tween and sequence; returns how many.
    int killAll(bool complete = false);
    /// Whether a live top-level tween has this target.
    bool isTweening(const Object& target) const;
    /// Number of live top-level tweens and sequences.
    int activeCount() const;

private:
    struct Slot {
        std::unique_ptr<TweenNode> node;
        std::uint32_t generation = 0;
    };
    void advance(TweenNode& node, float dt);
    void sweep();
    void release(TweenNode& node);

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<TweenId> m_playing;  ///< top-level nodes, in the order they were made
};

}  // namespace engine::tween
