#include "render/particles.hpp"

#include <algorithm>
#include <cmath>

namespace render {

EmissionRates emissionRatesFor(int maxParticles) {
    // Rates that fill the top tier's budget of 600 in a busy moment; fewer for a smaller one.
    const float share = static_cast<float>(std::max(maxParticles, 0)) / 600.0f;
    return {8 * share, 40 * share, 3 * share, 6 * share, 30 * share, 120 * share};
}

ParticleSystem::ParticleSystem(std::uint32_t seed) : random_(seed) {}

float ParticleSystem::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

glm::vec3 ParticleSystem::scatter(float spread) {
    return {uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread)};
}

void ParticleSystem::emit(float& owed, float rate, float dt, int maxParticles, const auto& make) {
    owed += rate * dt;
    const int whole = static_cast<int>(owed);
    owed -= static_cast<float>(whole);
    for (int i = 0; i < whole; ++i)
        if (particles_.size() < static_cast<std::size_t>(maxParticles))
            particles_.push_back(make());
}

void ParticleSystem::step(const EffectSources& sources, float dt, int maxParticles) {
    if (maxParticles <= 0) {
        particles_.clear();
        return;
    }
    dt = std::clamp(dt, 0.0f, 0.1f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += p.rise * dt;
        p.velocity *= std::max(0.0f, 1 - 1.5f * dt);  // the air slows everything
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    const EmissionRates rates = emissionRatesFor(maxParticles);
    owed_.resize(sources.vehicles.size() + sources.wheels.size() + sources.checkpoints.size());
    std::size_t source = 0;
    for (const VehicleEffects& v : sources.vehicles)
        emit(owed_[source++], exhaustRate(v, rates), dt, maxParticles, [&] { return smoke(v); });
    for (const WheelContact& w : sources.wheels) {
        const float metres = std::abs(w.rollingSpeed);
        const bool water = w.surface == Surface::Water;
        const float rate = w.surface == Surface::Grass ? rates.dustPerMetre * metres
                           : water                     ? rates.sprayPerMetre * metres
                                                       : 0;
        emit(owed_[source++], rate, dt, maxParticles,
             [&] { return water ? spray(w.point) : dust(w.point); });
    }
    for (const CheckpointMark& c : sources.checkpoints) {
        const float rate = c.passed ? rates.burstPerMark : rates.glitterPerGantry;
        emit(owed_[source++], rate, dt, maxParticles,
             [&] { return c.passed ? confetti(c.position) : sparkle(c); });
    }
}

float ParticleSystem::exhaustRate(const VehicleEffects& v, const EmissionRates& rates) {
    return v.engineRunning ? rates.exhaustIdle + rates.exhaustPerThrottle * v.throttle : 0;
}

// Grey smoke that rises, spreads and trails behind a moving vehicle.
ParticleSystem::Particle ParticleSystem::smoke(const VehicleEffects& v) {
    // Light and thin: a dark, dense puff reads as a ball hanging in the sky.
    const float grey = uniform(0.4f, 0.55f);
    return {
        .position = exhaustMouth(v),
        .velocity = glm::vec3(v.body[2]) * v.speed * 0.3f + glm::vec3(0, 1.6f, 0) + scatter(0.3f),
        .life = uniform(1.2f, 2.0f),
        .startSize = 0.25f,
        .endSize = uniform(0.9f, 1.3f),
        .color = {grey, grey, grey, 0.35f},
        .rise = 0.4f};
}

// Brown dust that hangs above the grass a while.
ParticleSystem::Particle ParticleSystem::dust(glm::vec3 at) {
    return {.position = at + glm::vec3(0, 0.15f, 0),
            .velocity = glm::vec3(0, 0.6f, 0) + scatter(0.6f),
            .life = uniform(1.0f, 1.8f),
            .startSize = 0.3f,
            .endSize = uniform(1.0f, 1.6f),
            .color = {0.55f, 0.47f, 0.33f, 0.45f},
            .rise = 0.1f};
}

// White spray thrown up and falling back.
ParticleSystem::Particle ParticleSystem::spray(glm::vec3 at) {
    return {.position = at,
            .velocity = glm::vec3(0, uniform(2.0f, 3.5f), 0) + scatter(1.2f),
            .life = uniform(0.5f, 0.9f),
            .startSize = 0.15f,
            .endSize = 0.5f,
            .color = {0.85f, 0.92f, 1.0f, 0.6f},
            .rise = -9.8f};
}

// Glitter drifting down from the banner of a gantry still to pass: across the road, twelve
// metres wide and three and a half above the marker.
ParticleSystem::Particle ParticleSystem::sparkle(const CheckpointMark& c) {
    const glm::vec3 onBanner(uniform(-6.0f, 6.0f), 3.0f, 0);
    return {.position = c.position + c.rotation * onBanner,
            .velocity = glm::vec3(0, -0.6f, 0) + scatter(0.3f),
            .life = uniform(0.8f, 1.4f),
            .startSize = 0.35f,
            .endSize = 0.1f,
            .color = {1.0f, 1.0f, 0.8f, 1.0f},
            .rise = 0};
}

// A fountain of green and gold where a checkpoint was passed.
ParticleSystem::Particle ParticleSystem::confetti(glm::vec3 at) {
    const bool green = uniform(0, 1) < 0.5f;
    return {
        .position = at,
        .velocity = glm::vec3(0, uniform(3, 6), 0) + scatter(2.5f),
        .life = uniform(0.8f, 1.3f),
        .startSize = 0.25f,
        .endSize = 0.12f,
        .color = green ? glm::vec4(0.35f, 1.0f, 0.45f, 0.95f) : glm::vec4(1.0f, 0.85f, 0.3f, 0.95f),
        .rise = -6};
}

float nearEyeFade(float distance, float size) {
    // The chase camera rides a few metres behind and above the stack, right where the smoke
    // of a moment ago hangs: a puff within a few metres of the eye is not drawn at all.
    const float gone = size + 3;
    const float whole = 4 * size + 10;
    return std::clamp((distance - gone) / (whole - gone), 0.0f, 1.0f);
}

const std::vector<ParticleInstance>& ParticleSystem::instances(glm::vec3 eye) {
    std::sort(particles_.begin(), particles_.end(), [&](const Particle& a, const Particle& b) {
        return glm::dot(a.position - eye, a.position - eye) >
               glm::dot(b.position - eye, b.position - eye);
    });
    instances_.clear();
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float size = p.startSize + (p.endSize - p.startSize) * t;
        glm::vec4 color = p.color;
        color.a *= (1 - t) * std::min(1.0f, t * 8);  // in quickly, out slowly
        // The chase camera drives through the smoke the truck leaves behind.
        color.a *= nearEyeFade(glm::length(p.position - eye), size);
        instances_.push_back({glm::vec4(p.position, size), color});
    }
    return instances_;
}

}  // namespace render
