/*
 * Checks a particle system's emission, ageing and motion by stepping a world and comparing counts
 * and values worked out by hand from rate, lifetime and gravity. The tests share one helper, which
 * sets those numbers, and then vary playing, stopping, seeding or looping.
 */
#include <gtest/gtest.h>

#include "host/Object.h"
#include "host/World.h"
#include "host/anim/ParticleSystem.h"

namespace {

using host::ParticleSystem;

// The world must outlive the returned pointer, which belongs to an object created in it.
ParticleSystem* MakeSystem(host::World& world) {
    auto* ps = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20;
    ps->lifetime = 0.5f;
    ps->gravity = 9.81f;
    ps->startSpeed = 2;
    return ps;
}

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    host::World world;
    auto* ps = MakeSystem(world);
    EXPECT_TRUE(ps->IsPlaying());  // play on awake
    for (int i = 0; i < 10; ++i) world.Step(0.02f);  // 0.2 s at 20/s
    EXPECT_EQ(ps->Particles().size(), 4u);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    // Stopping ends emission but leaves the four particles to finish, so the system is alive
    // without playing.
    EXPECT_TRUE(ps->IsAlive());
    for (int i = 0; i < 25; ++i) world.Step(0.02f);  // 0.5 s: all past their lifetime
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, EmitAddsWithoutPlayingAndRespectsTheCap) {
    host::World world;
    auto* ps = MakeSystem(world);
    ps->Stop();
    ps->maxParticles = 5;
    ps->Emit(8);
    EXPECT_EQ(ps->Particles().size(), 5u);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(ParticleSystem, SameSeedSameParticles) {
    auto run = [] {
        host::World world;
        auto* ps = MakeSystem(world);
        ps->seed = 42;
        // Reseed comes after the seed is set and before the first particle, so both runs draw the
        // same numbers from the start.
        ps->Reseed();
        ps->Emit(3);
        for (int i = 0; i < 5; ++i) world.Step(0.02f);
        std::vector<float> xs;
        for (auto& p : ps->Particles()) xs.push_back(p.position.x);
        return xs;
    };
    auto a = run();
    EXPECT_EQ(a.size(), 5u);  // 3 emitted + 0.1 s at 20/s
    EXPECT_EQ(a, run());
}

TEST(ParticleSystem, ColourAndSizeFollowLifeAndGravityPulls) {
    host::World world;
    auto* ps = MakeSystem(world);
    ps->Stop();
    // No spread sends the particle straight up at 2, so gravity alone changes its y velocity: 2 -
    // 9.81 * 0.25 = -0.4525.
    ps->spreadAngle = 0;
    ps->startSize = 1;
    ps->endSize = 0;
    ps->Emit(1);
    for (int i = 0; i < 5; ++i) world.Step(0.05f);  // half the life
    const auto& p = ps->Particles().at(0);
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
    EXPECT_NEAR(p.colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 2 - 9.81f * 0.25f, 1e-4f);
}

TEST(ParticleSystem, NonLoopingStopsAfterItsDuration) {
    host::World world;
    auto* ps = MakeSystem(world);
    ps->loop = false;
    ps->duration = 0.1f;
    ps->Play();
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_FALSE(ps->IsPlaying());
    // 0.1 s at 20/s emits two; after 0.2 s both are still within their 0.5 s lifetime.
    EXPECT_EQ(ps->Particles().size(), 2u);
}

}  // namespace
