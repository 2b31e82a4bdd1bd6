/*
 * Keeps an object's clips as a list of playback states and turns them into weighted pose samples.
 * Playing, fading and stopping only change the states; advance moves them on by a time step and
 * records the resulting pose. That last pose is what the model holds when nothing plays. The
 * component belongs to the animation system only while it is enabled.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/clip_set_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::anim {

void Animation::setClipSet(const std::string& kind) {
    m_clipSet = kind;
    // The old states go even if the new kind is unknown, which leaves the component without clips.
    m_states.clear();
    m_lastPose.clear();
    std::shared_ptr<const ClipSet> set = ClipSetLibrary::get(kind);
    if (!set) {
        return;
    }
    for (const auto& clip : set->clips()) {
        m_states.emplace_back(clip);
    }
    // A default clip chosen earlier is kept if the new set has a clip of that name.
    if (!state(m_defaultClip)) {
        m_defaultClip = set->defaultClip();
    }
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    // A clip of the same name is replaced together with its playback state, not added a second
    // time.
    for (auto& s : m_states) {
        if (s.name() == clip->name) {
            s = AnimationState(std::move(clip));
            return;
        }
    }
    m_states.emplace_back(std::move(clip));
}

void Animation::addClip(const std::string& name, float length, WrapMode wrapMode) {
    addClip(std::make_shared<const AnimationClip>(AnimationClip{name, length, wrapMode}));
}

void Animation::removeClip(std::string_view name) {
    std::erase_if(m_states, [&](const AnimationState& s) { return s.name() == name; });
}

const AnimationClip* Animation::clip(std::string_view name) const {
    const AnimationState* s = state(name);
    return s ? &s->clip() : nullptr;
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : m_states) {
        if (s.name() == name) {
            return &s;
        }
    }
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    return const_cast<Animation*>(this)->state(name);
}

// Lookup for calls that need the clip: a missing one is logged with the attempted action and comes
// back as null, which the callers turn into false.
AnimationState* Animation::find(std::string_view name, const char* action) {
    AnimationState* s = state(name);
    if (s == nullptr) {
        Log::warning(std::string("Animation clip \"") + std::string(name) + "\" cannot be " + action +
                     " on " + this->name() + ": it has no such clip");
    }
    return s;
}

bool Animation::play() {
    if (m_defaultClip.empty()) {
        return false;
    }
    return play(m_defaultClip);
}

bool Animation::play(std::string_view name) {
    AnimationState* target = find(name, "played");
    if (target == nullptr) {
        return false;
    }
    // The target is left out, so playing a clip that is already running lets it go on instead of
    // starting over.
    for (auto& s : m_states) {
        if (&s != target && s.enabled()) {
            s.stopAndRewind();
        }
    }
    target->m_enabled = true;
    target->setWeight(1.0f);
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    AnimationState* target = find(name, "cross-faded to");
    if (target == nullptr) {
        return false;
    }
    for (auto& s : m_states) {
        if (&s != target && s.enabled()) {
            s.fadeTo(0.0f, fadeLength, true);
        }
    }
    target->m_enabled = true;
    target->fadeTo(1.0f, fadeLength, false);
    return true;
}

// Leaves the other clips alone, unlike play and crossFade, so several can be mixed by weight.
bool Animation::blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* target = find(name, "blended");
    if (target == nullptr) {
        return false;
    }
    target->m_enabled = true;
    target->fadeTo(targetWeight, fadeLength, false);
    return true;
}

void Animation::stop(std::string_view name) {
    // Uses state and not find, so stopping an unknown clip gives no warning.
    if (AnimationState* s = state(name)) {
        s->stopAndRewind();
    }
}

void Animation::stop() {
    for (auto& s : m_states) {
        s.stopAndRewind();
    }
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s != nullptr && s->enabled();
}

bool Animation::isPlaying() const {
    for (const auto& s : m_states) {
        if (s.enabled()) {
            return true;
        }
    }
    return false;
}

void Animation::advance(float dt) {
    // A clip in wrap mode once that runs out leaves the model in the pose of its end.
    std::vector<PoseSample> ended;
    for (auto& s : m_states) {
        if (!s.enabled()) {
            continue;
        }
        // Weight and direction are read before the step, so the end pose uses what the clip had
        // going in.
        float weight = s.weight();
        bool forwards = s.speed() >= 0.0f;
        if (s.advance(dt) == AnimationState::Step::Ended && weight > 0.0f) {
            // A 2-second clip run forwards ends at time 2, normalised 1; run backwards it ends at
            // 0 for both.
            float end = forwards ? s.length() : 0.0f;
            ended.push_back({s.name(), weight, end, forwards ? 1.0f : 0.0f});
        }
    }
    std::vector<PoseSample> now = currentPose();
    // Clips still running decide the pose. Ended ones count only if none is left, and with neither
    // the earlier pose stays.
    if (!now.empty()) {
        m_lastPose = std::move(now);
    } else if (!ended.empty()) {
        m_lastPose = std::move(ended);
    }
}

std::vector<PoseSample> Animation::currentPose() const {
    std::vector<PoseSample> out;
    for (const auto& s : m_states) {
        if (s.enabled() && s.weight() > 0.0f) {
            float sample = s.sampleTime();
            // The last value is the position within the clip: 0.5 into a 2-second clip is 0.25. A
            // clip of length 0 gives 0, which avoids the division.
            out.push_back({s.name(), s.weight(), sample, s.length() > 0.0f ? sample / s.length() : 0.0f});
        }
    }
    return out;
}

std::vector<PoseSample> Animation::pose() const {
    std::vector<PoseSample> now = currentPose();
    return now.empty() ? m_lastPose : now;
}

void Animation::onEnable() {
    Engine::current().system<AnimationSystem>().add(*this);
    // A clip that is already playing when the component is enabled is not replaced by the default
    // one.
    if (m_playAutomatically && !isPlaying()) {
        play();
    }
}

void Animation::onDisable() {
    // The engine or the system may already be gone during shutdown, and then there is nothing to
    // leave.
    if (!Engine::exists()) {
        return;
    }
    if (auto* system = Engine::current().findSystem<AnimationSystem>()) {
        system->remove(*this);
    }
}

}  // namespace engine::anim
