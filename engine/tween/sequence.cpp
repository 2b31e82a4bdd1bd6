/*
 * Edits a sequence's timeline through a handle that holds only an id. Each edit first looks up a
 * node that may still change, then checks the tween to be added, and only then places it. If
 * either check fails the edit is skipped, yet the handle is still returned, so a chain of calls
 * carries on.
 */
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/tween/sequence_node.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

SequenceNode* Sequence::editable() const {
    // The cast gives null for a missing node or one that is not a sequence, and the edit is then
    // dropped without a warning.
    auto* node = dynamic_cast<SequenceNode*>(resolve());
    if (node != nullptr && node->started()) {
        Log::warning("A sequence cannot change once it has started");
        return nullptr;
    }
    return node;
}

TweenNode* Sequence::joinable(const Tween& tween) const {
    TweenManager* manager = TweenManager::find();
    TweenNode* node = manager != nullptr ? manager->node(tween.id()) : nullptr;
    if (node == nullptr) {
        return nullptr;
    }
    bool nestsItself = false;
    // Walks from this sequence up through its parents. If A holds B, adding A to B finds A on the
    // way up and is refused, as is adding a sequence to itself.
    for (TweenNode* ancestor = resolve(); ancestor != nullptr; ancestor = ancestor->parent) {
        nestsItself = nestsItself || ancestor == node;
    }
    if (node->parent != nullptr || node->started() || nestsItself) {
        Log::warning("Only a new tween that is in no sequence can join a sequence");
        return nullptr;
    }
    if (node->loops < 0) {
        Log::warning("An endless tween plays once inside a sequence");
    }
    return node;
}

Sequence& Sequence::append(const Tween& tween) {
    if (SequenceNode* sequence = editable()) {
        if (TweenNode* node = joinable(tween)) {
            // The length is read before the insert: one-second tweens appended to an empty
            // sequence start at 0, 1 and 2.
            sequence->insert(*node, sequence->duration());
        }
    }
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    if (SequenceNode* sequence = editable()) {
        if (TweenNode* node = joinable(tween)) {
            // Appended intervals and callbacks also move the last start, so a join after an
            // interval begins where that interval began.
            sequence->insert(*node, sequence->lastStart());
        }
    }
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& tween) {
    if (SequenceNode* sequence = editable()) {
        if (TweenNode* node = joinable(tween)) {
            sequence->insert(*node, atSeconds);
        }
    }
    return *this;
}

Sequence& Sequence::prepend(const Tween& tween) {
    if (SequenceNode* sequence = editable()) {
        if (TweenNode* node = joinable(tween)) {
            // The loop count must be finite before the full duration is read for the shift below;
            // insert would reset it too late.
            if (node->loops < 0) {
                node->loops = 1;
            }
            // Shift first, then insert, or the new tween would move as well. Prepending 2 seconds
            // moves an entry at 1 to 3.
            sequence->prependInterval(static_cast<float>(node->fullDuration()));
            sequence->insert(*node, 0.0f);
        }
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (SequenceNode* sequence = editable()) {
        sequence->appendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (SequenceNode* sequence = editable()) {
        sequence->prependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (SequenceNode* sequence = editable()) {
        // The callback sits at the current end and adds no length, so a tween appended next starts
        // at the same time.
        sequence->insertCallback(std::move(callback), sequence->duration());
    }
    return *this;
}

Sequence& Sequence::joinCallback(std::function<void()> callback) {
    if (SequenceNode* sequence = editable()) {
        sequence->insertCallback(std::move(callback), sequence->lastStart());
    }
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceNode* sequence = editable()) {
        sequence->insertCallback(std::move(callback), atSeconds);
    }
    return *this;
}

Sequence sequence() {
    return Sequence(TweenManager::instance().create<SequenceNode>().id);
}

}  // namespace engine::tween
