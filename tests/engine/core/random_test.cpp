#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(7);
    std::vector<uint32_t> a;
    for (int i = 0; i < 16; ++i) a.push_back(Random::NextUInt());
    Random::InitState(7);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::NextUInt(), a[size_t(i)]);
    Random::InitState(8);
    EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndCoverThem) {
    Random::InitState(1);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawMin |= v == -2;
        sawMax |= v == 2;
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, CircleAndSpherePointsHaveTheRightLengths) {
    Random::InitState(3);
    int inner = 0;
    for (int i = 0; i < 10000; ++i) {
        Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.magnitude(), 1.0f + 1e-5f);
        inner += c.magnitude() < std::sqrt(0.5f);
        Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-4f);
    }
    // Uniform over the area: half the points fall inside radius sqrt(1/2).
    EXPECT_NEAR(inner / 10000.0, 0.5, 0.03);
}

}  // namespace
}  // namespace engine
