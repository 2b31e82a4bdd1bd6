#pragma once

// Which colliders touch, from one fixed step to the next, and the calls that tell their listeners.
// Bullet stays behind this header: only the physics module's own .cpp files include it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/ref.h"

namespace engine {
class Scene;
}

namespace engine::physics {
class Collider;
}

namespace engine::physics::detail {

/// Two colliders' object ids, the smaller first: a pair's place in the table.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

/// One pair of colliders touching, as the contact table keeps it.
struct PairRecord {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    bool enteredA = false;
    bool enteredB = false;
};

/// The pairs of colliders that touched in the last fixed step, kept in key order so that enters, stays
/// and exits go out in the same order on every run.
class ContactTracker {
public:
    /// After a step: reads the touching pairs from Bullet's manifolds and sends enters for new pairs,
    /// stays for lasting ones and exits for those that ended.
    void afterStep(btCollisionDispatcher& dispatcher);
    /// Takes every pair of `collider` out of the table and returns them, for their exits.
    std::vector<PairRecord> endPairsOf(const Collider& collider);
    /// Forgets every pair with a side in `scene`, without exits: the scene goes as a whole.
    void forgetScene(const Scene& scene);

    /// Exits for pairs that ended, to each side that had heard the enter.
    static void deliverExits(const std::vector<PairRecord>& ended);

private:
    /// The live pair of `key`, looked for first at `guess`; nullptr once it ended or a side is gone.
    PairRecord* live(const PairKey& key, std::size_t guess);

    std::vector<PairRecord> m_pairs;
};

}  // namespace engine::physics::detail
