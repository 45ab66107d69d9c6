/*
 * Checks seeded random streams: repeatable sequences, range bounds and the distribution of points.
 * The shared streams, one per purpose, are reseeded together, and draws from one must not move
 * another. The statistical checks use fixed seeds, so they give the same result on each run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the stream by reference and so advances it; a second call continues the sequence instead
// of repeating it.
std::vector<uint32_t> Draw(RandomStream& random, int count = 16) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextUInt());
    return out;
}

TEST(RandomTest, SameSeedSameSequenceAndUnrelatedStreams) {
    RandomStream a(7), again(7), nextSeed(8), otherStream(7, 1);
    std::vector<uint32_t> first = Draw(a);
    EXPECT_EQ(Draw(again), first);
    EXPECT_NE(Draw(nextSeed)[0], first[0]);
    EXPECT_NE(Draw(otherStream)[0], first[0]);
    a.InitState(7);
    EXPECT_EQ(Draw(a), first) << "reseeding starts the sequence over";
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndCoverThem) {
    RandomStream random(1);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range excludes its upper bound, so 2 is the largest result, while the float
        // range below may return its maximum.
        int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawMin |= v == -2;
        sawMax |= v == 2;
        float f = random.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float u = random.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, CircleAndSpherePointsHaveTheRightLengths) {
    RandomStream random(3);
    int inner = 0;
    for (int i = 0; i < 10000; ++i) {
        Vector2 c = random.insideUnitCircle();
        ASSERT_LE(c.magnitude(), 1.0f + 1e-5f);
        // Adds one when the point lies within the radius that encloses half the disc's area, as r
        // squared is 1/2. Picking the radius uniformly would put about 71% of the points there.
        inner += c.magnitude() < std::sqrt(0.5f);
        Vector3 s = random.onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-4f);
    }
    // Uniform over the area: half the points fall inside radius sqrt(1/2).
    EXPECT_NEAR(inner / 10000.0, 0.5, 0.03);
}

// A seeded run: spawns, drops and other rolls, with or without cosmetic draws in between.
TEST(RandomTest, CosmeticDrawsNeverShiftTheRun) {
    auto run = [](bool withCosmetics) {
        // Both runs start from this same state, so a difference between them can come only from
        // the extra draws.
        Random::InitState(42);
        std::vector<uint32_t> played;
        for (int frame = 0; frame < 50; ++frame) {
            if (withCosmetics) {
                // Between zero and six draws, varying by frame, so a generator shared with the
                // played streams would be shifted by uneven amounts.
                for (int p = 0; p < frame % 7; ++p) Random::effects().insideUnitCircle();  // a burst of particles
                Random::ui().value();                                                    // a menu wobble
            }
            played.push_back(Random::spawning().NextUInt());
            played.push_back(Random::loot().NextUInt());
            played.push_back(Random::gameplay().NextUInt());
        }
        return played;
    };
    EXPECT_EQ(run(true), run(false));

    Random::InitState(42);
    std::set<uint32_t> firsts;
    for (RandomStream* s : {&Random::spawning(), &Random::loot(), &Random::gameplay(), &Random::effects(), &Random::ui()})
        firsts.insert(s->NextUInt());
    // The set drops duplicates, so a size of five means that no two streams gave the same first
    // value.
    EXPECT_EQ(firsts.size(), 5u) << "each purpose has a sequence of its own";
}

}  // namespace
}  // namespace engine
