#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

using ParticleSystemTest = RenderFixture;

ParticleSystem& MakeSystem(ParticleSettings s) {
    ParticleSystem& ps = GameObject::Create("Particles").AddComponent<ParticleSystem>();
    ps.SetSettings(std::move(s));
    return ps;
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndInBurstsOverOneCycle) {
    ParticleSystem& ps = MakeSystem({.duration = 1, .looping = false, .playOnAwake = false,
                                     .startLifetime = {10, 10}, .rateOverTime = 20,
                                     .bursts = {{.time = 0.5f, .count = 7, .cycles = 2, .interval = 0.2f}}});
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    for (int i = 0; i < 4; ++i) ps.Simulate(0.1f);  // 0.4 s: 8 particles, no burst yet
    EXPECT_EQ(ps.particleCount(), 8);
    ps.Simulate(0.2f);  // passes the burst at 0.5
    EXPECT_EQ(ps.particleCount(), 12 + 7);
    ps.Simulate(1.0f);  // the second burst at 0.7, then the cycle ends at 1.0
    EXPECT_EQ(ps.particleCount(), 20 + 14);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // until its particles are gone
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 34);
    ps.Simulate(10.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, StopClearAndThePoolLimit) {
    ParticleSystem& ps = MakeSystem({.playOnAwake = false, .startLifetime = {1, 1}, .maxParticles = 5,
                                     .rateOverTime = 0});
    ps.Emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 5);  // the pool is full; the rest are dropped
    ps.Play();
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 5);  // stopping lets them live out
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    ps.Emit(2);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());  // clearing keeps it playing
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndActivationReplays) {
    ParticleSystem& ps = MakeSystem({.startLifetime = {5, 5}, .rateOverTime = 10});
    ps.Simulate(1);  // playOnAwake starts it
    EXPECT_EQ(ps.particleCount(), 10);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().SetActive(true);
    ps.Simulate(0.5f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, ShapesSpeedsAndSpaces) {
    ParticleSettings cone{.playOnAwake = false, .startLifetime = {10, 10}, .startSpeed = {2, 2},
                          .rateOverTime = 0, .shape = ParticleShape::Cone, .radius = 0, .angle = 10};
    cone.randomSeed = 7;
    ParticleSystem& ps = MakeSystem(cone);
    ps.transform().SetPosition({3, 0, 0});
    ps.transform().SetRotation(-90);  // up now points along +x
    ps.Emit(50);
    ps.Simulate(1);
    // World bounds: every particle 2 units along +x from the emitter, within 10 degrees.
    Rect b = ps.bounds();
    float pad = 0.2f * 1.42f;
    EXPECT_GT(b.x + pad, 3 + 2 * std::cos(10 * kDeg2Rad) - 1e-3f);
    EXPECT_LT(b.xMax() - pad, 5 + 1e-3f);
    EXPECT_LT(b.height - 2 * pad, 2 * 2 * std::sin(10 * kDeg2Rad) + 1e-3f);

    // In world space the particles stay put when the emitter moves; in local space they follow.
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem& p = MakeSystem({.playOnAwake = false, .startLifetime = {10, 10}, .startSpeed = {0, 0},
                                        .simulationSpace = space, .rateOverTime = 0, .radius = 0});
        p.Emit(1);
        p.Simulate(0);
        p.transform().SetPosition({0, 4, 0});
        p.Simulate(0.1f);
        EXPECT_NEAR(p.bounds().center().y, space == SimulationSpace::World ? 0 : 4, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, SizeAndColourOverLifetimeShowInTheFrame) {
    // One particle, static at the origin, growing from 1 to 3 units and fading red to blue.
    ParticleSystem& ps = MakeSystem({.playOnAwake = false, .startLifetime = {2, 2}, .startSpeed = {0, 0},
                                     .startSize = {1, 1}, .rateOverTime = 0, .radius = 0,
                                     .sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3),
                                     .colorOverLifetime = Gradient::Linear(Color::red(), Color::blue())});
    ps.Emit(1);
    ps.Simulate(1);  // half its life, and the frame's own step adds 1/60 s: 2 units wide, purple
    const Image& f = Frame();
    Color32 c = f.GetPixel(50, 50);
    EXPECT_GT(c.r, 0);
    EXPECT_GT(c.b, 0);
    EXPECT_GT(f.GetPixel(50 + 9, 50).a, 0);   // inside the 2-unit square (10 px per unit)
    EXPECT_EQ(f.GetPixel(50 + 14, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&] {
        ParticleSystem& ps = MakeSystem({.playOnAwake = false, .startLifetime = {0.5f, 3}, .startSpeed = {0, 4},
                                         .randomSeed = 42, .rateOverTime = 0});
        ps.Emit(30);
        ps.Simulate(1);
        return std::pair(ps.particleCount(), ps.bounds());
    };
    auto a = run(), b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_LT(a.first, 30);  // some did not live a second
}

// Without a seed of its own an effect's look is its owner's: how many systems came before it
// (other enemies' hits, a menu's sparkles) changes nothing.
TEST_F(ParticleSystemTest, AnUnseededSystemLooksTheSameWhateverWasMadeBeforeIt) {
    auto hit = [](const char* enemy, int madeBefore) {
        for (int i = 0; i < madeBefore; ++i) MakeSystem({.playOnAwake = false});
        GameObject& root = GameObject::Create(enemy);
        GameObject& effect = GameObject::Create("Hit", &root.transform());
        ParticleSystem& ps = effect.AddComponent<ParticleSystem>();
        ps.SetSettings({.playOnAwake = false, .startLifetime = {0.5f, 3}, .startSpeed = {0, 4}, .rateOverTime = 0});
        ps.Emit(30);
        ps.Simulate(1);
        return std::pair(ps.particleCount(), ps.bounds());
    };
    auto first = hit("Bat", 0);
    EXPECT_EQ(hit("Bat", 3), first);
    EXPECT_NE(hit("Slime", 0).second, first.second) << "another template, another look";
}

}  // namespace
}  // namespace engine::testing
