/*
 * Creates text, number and delay nodes in the current engine's manager, which owns them. The
 * caller gets a Tween built from the node's id, not the node itself.
 */
#include "engine/tween/value_tweens.h"

#include "engine/tween/sequence_node.h"

namespace engine::tween {

Tween text(TextTween::Setter setter, const std::string& from, const std::string& to, float duration,
           ScrambleMode scramble, bool richText) {
    auto& node =
        TweenManager::instance().create<TextTween>(std::move(setter), from, to, duration, scramble, richText);
    return Tween(node.id);
}

Tween typeText(TextTween::Setter setter, const std::string& text, float duration, bool richText) {
    return tween::text(std::move(setter), std::string(), text, duration, ScrambleMode::None, richText);
}

Tween countNumber(NumberTween::Setter setter, long long from, long long to, float duration,
                  NumberTween::Formatter format, bool scramble) {
    auto& node = TweenManager::instance().create<NumberTween>(std::move(setter), from, to, duration,
                                                              std::move(format), scramble);
    return Tween(node.id);
}

// A sequence whose length comes from one interval, with the callback placed at its end. The
// interval must be appended first, because the callback's position is read from the duration it
// produces.
Tween delayedCall(float seconds, std::function<void()> callback) {
    auto& node = TweenManager::instance().create<SequenceNode>();
    node.appendInterval(seconds);
    node.insertCallback(std::move(callback), node.duration());
    return Tween(node.id);
}

}  // namespace engine::tween
