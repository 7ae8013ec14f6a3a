/*
 * Keeps one list of live particles and moves it on by a time step. Each frame feeds the scaled
 * delta time to Advance, which ages and removes particles before it emits new ones. Emission goes
 * through Emit and Spawn, which place each particle from the object's current transform and the
 * seeded random source.
 */
#include "host/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/World.h"

namespace host {

void ParticleSystem::OnCreate() { Reseed(); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() { Advance(GetWorld().Time().deltaTime); }

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Room taken at the first particle for what a feedback or a trail keeps alive at once, so a steady
    // emitter does not grow its list frame after frame.
    constexpr int kFirstRoom = 256;
    if (particles_.capacity() == 0) particles_.reserve(size_t(std::clamp(maxParticles, 1, kFirstRoom)));
    Particle p;
    const Object* o = GetObject();
    p.position = o ? o->Position() : Vec3{};
    float angle = random_.Range(-spreadAngle, spreadAngle) * kDegToRad;
    Vec3 dir{-std::sin(angle), std::cos(angle), 0};
    if (o) dir = o->TransformDirection(dir);
    p.velocity = dir * startSpeed;
    // The floor keeps the age / lifetime division in Advance away from zero.
    p.lifetime = std::max(lifetime, 1e-3f);
    p.size = startSize;
    p.colour = startColour;
    particles_.push_back(p);
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
        float t = Clamp01(p.age / p.lifetime);
        p.size = Lerp(startSize, endSize, t);
        p.colour = Color::Lerp(startColour, endColour, t);
    }
    // Removal comes before emission, so expired particles free their room under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    float emitting = seconds;
    cycleTime_ += seconds;
    if (!loop && cycleTime_ >= duration) {
        // Only the time inside the cycle emits: with duration 1, a step from 0.9 to 1.2 emits for
        // 0.1 s.
        emitting -= cycleTime_ - duration;
        playing_ = false;
    }
    float owed = emitCarry_ + std::max(0.0f, rateOverTime) * std::max(0.0f, emitting);
    int count = static_cast<int>(std::floor(owed + 1e-4f));
    emitCarry_ = std::max(0.0f, owed - count);
    // Particles refused at maxParticles are lost, not carried over.
    Emit(count);
}

}  // namespace host
