#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::effects {

/// One live particle, as a host draws it.
struct Particle {
    glm::vec3 position{0.0f};  ///< world space, or local to the effect when not simulating in world space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white();
};

/// A particle effect as a timing model with a cheap simulation a host can draw: it emits for its
/// duration (again and again when looping), each particle flying from the effect's position along its
/// forward cone and fading from the start to the end colour over its lifetime.
///
/// play() starts it (a playing effect goes on); stop() ends the emission and lets the particles live
/// out their lives. isPlaying() holds from play() until stop(), or, without looping, until the
/// duration has passed and the last particle has died.
class ParticleEffect : public Component {
public:
    /// A copy has the settings and starts afresh: no particles, not playing.
    std::unique_ptr<Component> clone() const override;

    float duration = 5.0f;  ///< seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;     ///< seconds between play() and the first emission
    float emissionRate = 10.0f;  ///< particles per second
    int burstCount = 0;          ///< particles emitted at once at the start of every cycle
    int maxParticles = 100;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float coneAngle = 25.0f;       ///< half-angle in degrees of the emission cone around forward
    float gravityModifier = 0.0f;  ///< multiple of 9.81 units per second squared downwards
    Color startColor = Color::white();
    Color endColor = Color::clear();
    bool simulateInWorldSpace = true;
    bool useUnscaledTime = false;  ///< runs on real time, untouched by slow motion
    unsigned seed = 0;             ///< fixes the particles' draws for every run; 0 picks a seed per effect

    void play();
    /// Stops emitting; with `clear`, the live particles go too.
    void stop(bool clear = false);
    /// Removes every live particle.
    void clear() { m_particles.clear(); }
    bool isPlaying() const { return m_playing; }
    /// Inside an emission cycle (after the start delay) and not stopped.
    bool isEmitting() const;
    /// Emitting or with particles alive.
    bool isAlive() const { return isEmitting() || !m_particles.empty(); }
    /// Seconds since play(), within the current cycle.
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }

    /// Moves the effect on by `gameSeconds` or `realSeconds` (as it is set); the effects system calls it.
    void simulate(float gameSeconds, float realSeconds);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void emit(int count);
    Color colorAt(float fraction) const;

    bool m_playing = false;
    bool m_stopped = true;
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_emitDebt = 0.0f;
    long m_playFrame = -1;
    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_seeded = false;
};

}  // namespace engine::effects
