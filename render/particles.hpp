#pragma once
// The frame's particles: exhaust from each running vehicle's stack, dust from wheels rolling on
// grass, spray from wheels in water, glitter from the checkpoint gantries still to pass and a
// burst where one was passed. Drawn only: the scene is read, never written, and the particles'
// randomness comes from their own seed, so a run plays the same with or without them.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "render/effect_sources.hpp"

namespace render {

// One particle as the shader reads it.
struct ParticleInstance {
    glm::vec4 place;  // centre, and size in metres
    glm::vec4 color;  // rgb and opacity
};

// How many particles a second each kind of source makes, for a budget of `maxParticles`.
struct EmissionRates {
    float exhaustIdle, exhaustPerThrottle;  // a running engine; more with the throttle
    float dustPerMetre, sprayPerMetre;      // per metre a wheel rolls
    float glitterPerGantry, burstPerMark;   // a gantry still to pass; a passed checkpoint
};
EmissionRates emissionRatesFor(int maxParticles);

// How much of a particle shows `distance` metres from the eye: nothing within a few metres,
// all of it once it stands well clear.
float nearEyeFade(float distance, float size);

class ParticleSystem {
public:
    explicit ParticleSystem(std::uint32_t seed = 19);

    // Moves, ages and ends the particles by `dt` seconds and lets each source emit, never
    // holding more than `maxParticles` (0: none at all).
    void step(const EffectSources& sources, float dt, int maxParticles);
    void clear() { particles_.clear(); }
    std::size_t count() const { return particles_.size(); }
    // The live particles, farthest from `eye` first, for blending.
    const std::vector<ParticleInstance>& instances(glm::vec3 eye);

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age = 0, life = 1;
        float startSize = 0, endSize = 0;
        glm::vec4 color{1};
        float rise = 0;  // metres a second squared upward (smoke); negative falls (spray)
    };
    static float exhaustRate(const VehicleEffects& v, const EmissionRates& rates);
    Particle smoke(const VehicleEffects& v);
    Particle dust(glm::vec3 at);
    Particle spray(glm::vec3 at);
    Particle sparkle(const CheckpointMark& c);
    Particle confetti(glm::vec3 at);
    void emit(float& owed, float rate, float dt, int maxParticles, const auto& make);
    float uniform(float low, float high);
    glm::vec3 scatter(float spread);

    std::mt19937 random_;
    std::vector<Particle> particles_;
    std::vector<float> owed_;  // the fraction of a particle each source still owes
    std::vector<ParticleInstance> instances_;
};

}  // namespace render
