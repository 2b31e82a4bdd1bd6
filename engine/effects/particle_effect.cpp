/*
 * Runs one effect's emission clock and moves its particles in simple time steps. play() registers
 * with the effects system, picks the seed and resets the clock; the system then calls simulate(),
 * which ages and moves the existing particles before emit() adds new ones. m_stopped holds back
 * the emission but not the motion, so particles can outlive a stop().
 */
#include "engine/effects/particle_effect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/effects/effects_system.h"

namespace engine::effects {

namespace {

// Effects draw from their own generators: a blood spray must not shift the game's seeded draws.
unsigned s_nextSeed = 1;

}  // namespace

std::unique_ptr<Component> ParticleEffect::clone() const {
    auto copy = std::make_unique<ParticleEffect>(*this);
    // The copy constructor brings the run state along too, so it is reset here field by field; a
    // new run-state field needs its reset as well. Clearing m_seeded lets the copy draw its own
    // seed when seed is 0.
    copy->m_playing = false;
    copy->m_stopped = true;
    copy->m_time = 0.0f;
    copy->m_delayLeft = 0.0f;
    copy->m_emitDebt = 0.0f;
    copy->m_playFrame = -1;
    copy->m_particles.clear();
    copy->m_seeded = false;
    return copy;
}

void ParticleEffect::play() {
    // Comes before the early return; add() ignores an effect it already holds.
    Engine::current().system<EffectsSystem>().add(*this);
    if (m_playing && !m_stopped) {
        return;
    }
    // A fixed seed makes every run of the effect the same; without one each effect gets its own.
    if (seed != 0) {
        m_random.seed(seed);
    } else if (!m_seeded) {
        m_random.seed(s_nextSeed++);
        m_seeded = true;
    }
    m_playing = true;
    m_stopped = false;
    m_time = 0.0f;
    m_delayLeft = std::max(0.0f, startDelay);
    m_emitDebt = 0.0f;
    m_playFrame = Time::frameCount();
    // With a delay, simulate() emits this first burst once the delay is over.
    if (m_delayLeft <= 0.0f) {
        emit(burstCount);
    }
}

void ParticleEffect::stop(bool clearParticles) {
    m_stopped = true;
    m_playing = false;
    if (clearParticles) {
        m_particles.clear();
    }
}

bool ParticleEffect::isEmitting() const {
    return !m_stopped && m_delayLeft <= 0.0f && (loop || m_time < duration);
}

Color ParticleEffect::colorAt(float fraction) const {
    return Color::lerp(startColor, endColor, fraction);
}

void ParticleEffect::emit(int count) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    const Transform& t = transform();
    const glm::vec3 origin = simulateInWorldSpace ? t.position() : glm::vec3(0.0f);
    const glm::vec3 forward = simulateInWorldSpace ? t.forward() : glm::vec3(0, 0, 1);
    const glm::vec3 right = simulateInWorldSpace ? t.right() : glm::vec3(1, 0, 0);
    const glm::vec3 up = simulateInWorldSpace ? t.up() : glm::vec3(0, 1, 0);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float maxTilt = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // A full list drops the rest of the request; it is not made up for later.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        // Uniform over the cone's cap: cos(tilt) uniform between cos(maxTilt) and 1.
        const float cosTilt = 1.0f - unit(m_random) * (1.0f - std::cos(maxTilt));
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float turn = unit(m_random) * glm::two_pi<float>();
        const glm::vec3 direction =
            forward * cosTilt + (right * std::cos(turn) + up * std::sin(turn)) * sinTilt;
        Particle p;
        p.position = origin;
        p.velocity = direction * startSpeed;
        p.lifetime = std::max(0.0f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        m_particles.push_back(p);
    }
}

void ParticleEffect::simulate(float gameSeconds, float realSeconds) {
    // An effect started this frame has not run for any of the frame's time yet.
    if (m_playFrame == Time::frameCount()) {
        return;
    }
    const float dt = useUnscaledTime ? realSeconds : gameSeconds;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // A zero lifetime would divide by zero, so it counts as fully faded; the erase below then
        // removes the particle.
        p.color = colorAt(p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f);
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_stopped) {
        return;
    }
    float run = dt;
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= run;
        if (m_delayLeft > 0.0f) {
            return;
        }
        // The part of the frame past the delay goes to emission: 0.01 s left and a 0.03 s frame
        // make m_delayLeft -0.02, so run becomes 0.02.
        run = -m_delayLeft;
        m_delayLeft = 0.0f;
        emit(burstCount);
    }
    while (run > 0.0f && (loop || m_time < duration)) {
        // Steps end at the cycle border, so a long frame can cover several cycles of a looping
        // effect, each with its burst.
        const float step = duration > 0.0f ? std::min(run, duration - m_time) : run;
        m_emitDebt += emissionRate * step;
        // The fraction of a particle carries over: at 10 per second and steps of 0.04 s the debt
        // goes 0.4, 0.8, 1.2, so the third step emits one and keeps 0.2.
        const int count = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(count);
        emit(count);
        m_time += step;
        run -= step;
        if (duration > 0.0f && m_time >= duration) {
            if (loop) {
                m_time -= duration;
                emit(burstCount);
            } else {
                m_time = duration;
            }
        }
    }
    // m_playing holds until the last particle is gone; the effects system then drops the effect on
    // its next update().
    if (!loop && m_time >= duration && m_particles.empty()) {
        m_playing = false;
        m_stopped = true;
    }
}

void ParticleEffect::onEnable() {
    if (playOnAwake) {
        play();
    }
}

// The particles go too, since the effects system does not simulate a disabled effect and they
// would hang frozen.
void ParticleEffect::onDisable() {
    stop(true);
}

}  // namespace engine::effects
