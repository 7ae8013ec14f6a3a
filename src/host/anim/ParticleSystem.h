#pragma once
// A simple particle emitter. Particles start at the object's world position, fly out inside a cone around
// the object's up direction, fall with gravity, and fade and grow from the start to the end colour and size
// over their life. Deterministic: each system draws from its own random source seeded with `seed`.
//
// IsPlaying() is true while emitting (from Play until Stop, or until `duration` ends when not looping);
// particles already out live on after Stop (IsAlive()). Emit(n) adds particles whether playing or not.
// The frame step advances by the scaled frame time; Renderers draw Particles().
#include <cstdint>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Random.h"

namespace host {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color colour = Color::White();
};

class ParticleSystem : public Component {
public:
    float duration = 1;         // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10;    // particles per second while playing
    float lifetime = 1;         // seconds
    float startSpeed = 1;       // units per second
    float spreadAngle = 25;     // degrees either side of up
    float gravity = 0;          // units per second squared, downwards
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColour = Color::White();
    Color endColour = {1, 1, 1, 0};
    int maxParticles = 1000;
    std::uint32_t seed = 1;
    std::string sprite;         // sprite resource path for the renderer
    std::string sortingLayerName = "Default";  // where the particles are drawn among the scene renderers
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v("duration", duration); v("loop", loop); v("playOnAwake", playOnAwake); v("rateOverTime", rateOverTime);
        v("lifetime", lifetime); v("startSpeed", startSpeed); v("spreadAngle", spreadAngle); v("gravity", gravity);
        v("startSize", startSize); v("endSize", endSize); v("startColour", startColour); v("endColour", endColour);
        v("maxParticles", maxParticles); v("seed", seed); v("sprite", sprite);
        v("sortingLayerName", sortingLayerName); v("sortingOrder", sortingOrder);
    }

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Restarts the random source from `seed`.
    void Reseed() { random_.Seed(seed); }

    void Advance(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Spawn();

    Random random_{1};
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;  // fraction of a particle owed to the next step
};

}  // namespace host
