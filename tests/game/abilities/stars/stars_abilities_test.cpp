// The shooting stars and the void stars: stars spread evenly on a circle round the player; the
// shooting stars come and go in a cycle, the void stars stay.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/abilities/stars/shooting_star_projectile.h"
#include "game/abilities/stars/shooting_stars_ability.h"
#include "game/abilities/stars/void_star_ability.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::ShootingStarsAbilityBehavior;
using Abilities::StarOrbit;
using Abilities::VoidStarAbilityBehavior;
using engine::Vector2;

std::string StarLevel(float cooldown, float lifetime, int count = 2, float radius = 2.5f, float speed = -200) {
    return R"({"damage": 1, "abilityCooldown": )" + std::to_string(cooldown) + R"(, "projectileLifetime": )" +
           std::to_string(lifetime) + R"(, "projectilesCount": )" + std::to_string(count) + R"(, "radius": )" +
           std::to_string(radius) + R"(, "angularSpeed": )" + std::to_string(speed) + "}";
}
std::string VoidLevel(int count, float radius = 2, float speed = -200) {
    return R"({"damage": 1, "projectilesCount": )" + std::to_string(count) + R"(, "radius": )" + std::to_string(radius) +
           R"(, "angularSpeed": )" + std::to_string(speed) + "}";
}

int ActiveStars(const StarOrbit& orbit) {
    int n = 0;
    for (const auto& s : orbit.Stars()) n += s && s->gameObject().activeSelf();
    return n;
}

// Degrees of each star round the player, counter-clockwise from up, sorted.
std::vector<float> Bearings(const StarOrbit& orbit) {
    std::vector<float> out;
    Vector2 centre = PlayerBehavior::CenterPosition();
    for (const auto& s : orbit.Stars()) {
        Vector2 d = Vector2(s->transform().position()) - centre;
        float a = std::atan2(-d.x, d.y) * 180 / 3.14159265f;
        out.push_back(a < 0 ? a + 360 : a);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class StarsTest : public ActiveAbilityTest {};

// Lifetime 3 and cooldown 2 (both factors 1): out for 2.5 s, shrinking over the next 0.5 s, and
// back as soon as the shrink ends; with cooldown 5 they stay away for 2 s after the shrink began.
TEST_F(StarsTest, ShootingStarsStayOutForTheirLifetimeAndPauseAtLeastHalfASecond) {
    struct Case {
        float cooldown;
        double backAt;
    } cases[] = {{2, 3.0}, {5, 4.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        auto& stars = Create<ShootingStarsAbilityBehavior>(Active(AbilityType::ShootingStar, Levels(StarLevel(c.cooldown, 3))));
        Seconds(0.6);
        EXPECT_EQ(ActiveStars(stars.orbit), 2);
        EXPECT_NEAR(stars.orbit.RadiusMultiplier(), 1, 1e-4f) << "swollen out within 0.5 s";
        Seconds(1.85);  // 2.45 s
        EXPECT_EQ(ActiveStars(stars.orbit), 2);
        EXPECT_NEAR(stars.orbit.RadiusMultiplier(), 1, 1e-4f);
        Seconds(0.3);  // 2.75 s: shrinking
        EXPECT_EQ(ActiveStars(stars.orbit), 2);
        EXPECT_LT(stars.orbit.RadiusMultiplier(), 0.9f);
        Seconds(c.backAt - 2.75 - 0.06);
        EXPECT_LT(stars.orbit.RadiusMultiplier(), 0.05f) << "shrunk back by " << c.backAt;
        if (c.backAt > 3.1) EXPECT_EQ(ActiveStars(stars.orbit), 0) << "away after the shrink";
        Seconds(0.1);
        EXPECT_EQ(ActiveStars(stars.orbit), 2) << "back at " << c.backAt;
        EXPECT_LT(stars.orbit.RadiusMultiplier(), 0.5f) << "swelling out anew";
        stars.Clear();
        Frames(1);
    }
}

// Stars turn at angularSpeed x the projectile speed factor, spread evenly, on a circle of
// radius x the size factor round the player's centre, which they follow.
TEST_F(StarsTest, FiveVoidStarsAreSpaced72DegreesApartOnTheirCircle) {
    player_->RecalculateSizeMultiplier(1.5f);
    auto& stars = Create<VoidStarAbilityBehavior>(Active(AbilityType::VoidStar, Levels(VoidLevel(5, 2))));
    Seconds(0.6);
    MovePlayer(PlayerPosition() + Vector2{1, -0.5f});
    Frames(1);
    ASSERT_EQ(stars.orbit.Stars().size(), 5u);
    for (const auto& s : stars.orbit.Stars()) EXPECT_NEAR(Distance(Vector2(s->transform().position()), Centre()), 3, 1e-3f);
    std::vector<float> bearings = Bearings(stars.orbit);
    for (size_t i = 1; i < bearings.size(); ++i) EXPECT_NEAR(bearings[i] - bearings[i - 1], 72, 0.01f);
    float before = stars.orbit.Angle();
    Seconds(0.5);
    EXPECT_NEAR(stars.orbit.Angle() - before, -100, 1.5f) << "clockwise at 200 degrees a second";
}

// Void stars never leave; a level change replaces them with a fresh set swelling out anew.
TEST_F(StarsTest, VoidStarsStayAndALevelChangeReplacesThem) {
    const Abilities::AbilityData& record = Active(AbilityType::VoidStar, "[" + VoidLevel(3) + ", " + VoidLevel(4) + "]");
    auto& stars = Create<VoidStarAbilityBehavior>(record);
    Seconds(20);
    EXPECT_EQ(ActiveStars(stars.orbit), 3);
    record.Upgrade(1);
    EXPECT_EQ(ActiveStars(stars.orbit), 4);
    EXPECT_NEAR(stars.orbit.RadiusMultiplier(), 0, 1e-4f);
    Seconds(0.6);
    EXPECT_NEAR(stars.orbit.RadiusMultiplier(), 1, 1e-4f);
}

// A star knocks back and hurts what it touches.
TEST_F(StarsTest, AStarHurtsTheEnemyItPasses) {
    Enemy::EnemyBehavior& e = SlimeCentredAt(Centre() + Vector2{0, 2});
    float hp = e.HP();
    Create<VoidStarAbilityBehavior>(Active(AbilityType::VoidStar, Levels(VoidLevel(2, 2, -360))));
    Seconds(1.2);
    EXPECT_LT(e.HP(), hp);
}

}  // namespace
}  // namespace Halcyon::testing
