/*
 * Owns the tween nodes and steps them once per late update. Nodes live in reusable slots, and an
 * id pairs a slot with a generation, so a stale id finds nothing. The playing list holds ids in
 * the order they were added; nested nodes on it are skipped, since their sequence plays them.
 * Killed nodes are hidden from lookups at once but freed by the sweep after all steps, so a
 * callback can kill a tween that is still running.
 */
#include "engine/tween/tween_manager.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/sequence_node.h"

namespace engine::tween {

namespace {

// Shared by every manager of the run, so a handle kept from an earlier engine finds nothing.
std::uint32_t s_lastGeneration = 0;

// 0 is never handed out: after 4294967295 the counter wraps to 0 and is raised to 1.
std::uint32_t nextGeneration() {
    if (++s_lastGeneration == 0) {
        ++s_lastGeneration;
    }
    return s_lastGeneration;
}

}  // namespace

TweenManager& TweenManager::instance() {
    return Engine::current().system<TweenManager>();
}

TweenManager* TweenManager::find() {
    return Engine::exists() ? Engine::current().findSystem<TweenManager>() : nullptr;
}

// If slot 3 was freed at generation 7 and is reused at 8, a handle with (3, 7) no longer matches.
// The node is on the heap, so the returned reference stays valid when the slot list grows.
TweenNode& TweenManager::add(std::unique_ptr<TweenNode> node) {
    std::uint32_t slot = 0;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& entry = m_slots[slot];
    entry.node = std::move(node);
    entry.generation = nextGeneration();
    entry.node->id = {slot, entry.generation};
    m_playing.push_back(entry.node->id);
    return *entry.node;
}

TweenNode* TweenManager::node(TweenId id) const {
    if (!id || id.slot >= m_slots.size()) {
        return nullptr;
    }
    const Slot& entry = m_slots[id.slot];
    if (entry.generation != id.generation || !entry.node || entry.node->killed) {
        return nullptr;
    }
    return entry.node.get();
}

void TweenManager::lateUpdate() {
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this step wait for the next one.
    std::size_t count = m_playing.size();
    // Goes by index and looks each id up afresh, because callbacks may grow the list or kill
    // tweens further along.
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode* current = node(m_playing[i]);
        if (current == nullptr || current->parent != nullptr) {
            continue;
        }
        if (current->targetGone()) {
            // The false suppresses the kill callbacks, which may rely on the destroyed target.
            current->kill(false);
            continue;
        }
        // Completed tweens without auto-kill stay listed and idle here until they are rewound or
        // killed.
        if (current->paused || current->completed()) {
            continue;
        }
        advance(*current, current->unscaled ? unscaled : scaled);
    }
    sweep();
}

// An exception from a setter or callback ends this tween alone, without its kill callbacks, and
// the loop goes on to the others.
void TweenManager::advance(TweenNode& current, float dt) {
    try {
        current.goTo(current.elapsed() + dt);
        if (current.completed() && current.autoKill) {
            current.kill(true);
        }
    } catch (const std::exception& e) {
        Log::error(std::string("Tween stopped by an error: ") + e.what());
        current.kill(false);
    } catch (...) {
        Log::error("Tween stopped by an error: unknown error");
        current.kill(false);
    }
}

void TweenManager::kill(TweenNode& target, bool complete) {
    if (complete) {
        target.completeNow();
    }
    target.kill(true);
}

// Unlike a kill with `complete` set, this keeps a tween that has auto-kill off, ready for a
// restart.
void TweenManager::complete(TweenNode& target) {
    target.completeNow();
    if (target.completed() && target.autoKill) {
        target.kill(true);
    }
}

int TweenManager::killTweensOf(const Object& target, bool complete) {
    int count = 0;
    // The count is taken first, so tweens that kill callbacks start on the same target survive.
    // Nested tweens are passed over and not counted.
    std::size_t playing = m_playing.size();
    for (std::size_t i = 0; i < playing; ++i) {
        TweenNode* current = node(m_playing[i]);
        if (current != nullptr && current->parent == nullptr && current->hasTarget() &&
            current->targetId() == target.id()) {
            kill(*current, complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::killAll(bool complete) {
    int count = 0;
    std::size_t playing = m_playing.size();
    for (std::size_t i = 0; i < playing; ++i) {
        TweenNode* current = node(m_playing[i]);
        if (current != nullptr && current->parent == nullptr) {
            kill(*current, complete);
            ++count;
        }
    }
    return count;
}

// Paused tweens count, and so do completed ones that were kept.
bool TweenManager::isTweening(const Object& target) const {
    for (TweenId id : m_playing) {
        TweenNode* current = node(id);
        if (current != nullptr && current->parent == nullptr && current->hasTarget() &&
            current->targetId() == target.id() && !current->targetGone()) {
            return true;
        }
    }
    return false;
}

int TweenManager::activeCount() const {
    int count = 0;
    for (TweenId id : m_playing) {
        TweenNode* current = node(id);
        if (current != nullptr && current->parent == nullptr && !current->targetGone()) {
            ++count;
        }
    }
    return count;
}

// Compacts the list in place and in order: with A, a killed B, and C, C moves to index 1 and the
// size becomes 2.
void TweenManager::sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_playing.size(); ++i) {
        TweenId id = m_playing[i];
        Slot& entry = m_slots[id.slot];
        // The slot can already be empty when a sequence released earlier in this loop took its
        // children along.
        if (entry.generation != id.generation || !entry.node) {
            continue;
        }
        if (entry.node->killed) {
            release(*entry.node);
            continue;
        }
        // Nodes placed in a sequence are played, and freed, by their sequence.
        if (entry.node->parent != nullptr) {
            continue;
        }
        m_playing[kept++] = id;
    }
    m_playing.resize(kept);
}

void TweenManager::release(TweenNode& target) {
    // Children go first, while the sequence that lists them still exists. The recursion is needed
    // because `children` leaves out the tweens of nested sequences.
    if (auto* sequence = dynamic_cast<SequenceNode*>(&target)) {
        for (TweenNode* child : sequence->children()) {
            release(*child);
        }
    }
    // Copied before the reset, which destroys `target` and its id with it.
    std::uint32_t slot = target.id.slot;
    m_slots[slot].node.reset();
    m_freeSlots.push_back(slot);
}

}  // namespace engine::tween
