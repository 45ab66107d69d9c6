// The lunar projector's eclipse rays spiral in on where the player stood; the solar
// magnifier's sun rays settle on enemies, burn them and their neighbours by ticks, and move on
// when the one they burn dies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/rays/eclipse_ray_projectile_behavior.h"
#include "game/abilities/rays/lunar_projector_ability.h"
#include "game/abilities/rays/solar_magnifier_ability.h"
#include "game/abilities/rays/sun_ray_projectile_behavior.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::EclipseRayProjectileBehavior;
using Abilities::LunarProjectorAbilityBehavior;
using Abilities::SolarMagnifierAbilityBehavior;
using Abilities::SunRayProjectileBehavior;
using engine::Vector2;

std::string LunarLevel(int count, float lifetime, float cooldown, float radius, float speed) {
    return R"({"projectileCount": )" + std::to_string(count) + R"(, "projectileLifetime": )" + std::to_string(lifetime) +
           R"(, "abilityCooldown": )" + std::to_string(cooldown) + R"(, "initialRadius": )" + std::to_string(radius) +
           R"(, "angularSpeed": )" + std::to_string(speed) + R"(, "damage": 1})";
}
std::string SolarLevel(float dps, float rate, float lifetime, float splash = 0, float splashRadius = 0, const char* dpsName = "damagePerSecond") {
    return R"({"abilityCooldown": 100, "projectileLifetime": )" + std::to_string(lifetime) +
           R"(, "timeBetweenProjectiles": 0, "projectileCount": 1, ")" + dpsName + R"(": )" + std::to_string(dps) +
           R"(, "damageRate": )" + std::to_string(rate) + R"(, "additionalDamagePerSecond": )" + std::to_string(splash) +
           R"(, "additionalDamageRadius": )" + std::to_string(splashRadius) + R"(, "projectileSpeed": 20})";
}

class RaysTest : public ActiveAbilityTest {
protected:
    SunRayProjectileBehavior& Ray(const SolarMagnifierAbilityBehavior& ability) {
        EXPECT_EQ(ability.Projectiles().size(), 1u);
        return *ability.Projectiles()[0].projectile;
    }
};

// A volley of 4 starts at 0, 90, 180 and 270 degrees round where the player stood, R away, and
// the rays reach that point together at the end of their spiral, wherever the player went.
TEST_F(RaysTest, ALunarVolleyOfFourStartsAQuarterTurnApartAndMeetsWhereThePlayerStood) {
    Vector2 stood = PlayerPosition();
    auto& lunar = Create<LunarProjectorAbilityBehavior>(Active(AbilityType::LunarProjector, Levels(LunarLevel(4, 1, 10, 3, 0))));
    ASSERT_EQ(lunar.Projectiles().size(), 4u);
    const Vector2 expected[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const EclipseRayProjectileBehavior& ray = *lunar.Projectiles()[i].projectile;
        Vector2 d = Vector2(ray.transform().position()) - stood;
        EXPECT_NEAR(d.magnitude(), 3, 0.1f);
        EXPECT_NEAR(d.x / d.magnitude(), expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(d.y / d.magnitude(), expected[i].y, 1e-3f) << i;
    }
    MovePlayer(stood + Vector2{2, 2});
    Seconds(0.98);
    for (const auto& flight : lunar.Projectiles())
        EXPECT_NEAR(Distance(Vector2(flight.projectile->transform().position()), stood), 0, 0.1f);
    Seconds(0.05);
    EXPECT_TRUE(lunar.Projectiles().empty()) << "ended and forgotten";
}

// damagePerSecond 2 at 4 ticks a second: a quarter of 2 x the player's damage a tick (with the
// player's damage at 10, 5 a tick; at 0.1, as here so that a slime lives through it, 0.05), four
// a second, the first at once; an older table's "damage" is read as the damage per second.
TEST_F(RaysTest, ASunRayBurnsItsTargetByTheRatesShareOfItsDamagePerSecond) {
    player_->RecalculateDamage(0.1f / player_->Damage());
    for (const char* name : {"damagePerSecond", "damage"}) {
        SCOPED_TRACE(name);
        ASSERT_NEAR(player_->Damage(), 0.1f, 1e-5f);
        Enemy::EnemyBehavior& target = SlimeCentredAt(Centre() + Vector2{1, 1});
        Frames(2);
        float hp = target.HP();
        std::vector<float> ticks;
        engine::Subscription hit = target.onHealthChanged.Subscribe([&](float now, float) { ticks.push_back(hp - now); hp = now; });
        auto& solar = Create<SolarMagnifierAbilityBehavior>(Active(AbilityType::SolarMagnifier, Levels(SolarLevel(2, 4, 5, 0, 0, name))));
        Frames(1);
        EXPECT_EQ(Ray(solar).Target(), &target);
        EXPECT_TRUE(Ray(solar).IsTargetLocked());
        Seconds(1.0);
        ASSERT_EQ(ticks.size(), 4u) << "four ticks in the first second";
        for (float t : ticks) EXPECT_NEAR(t, 0.05f, 1e-5f);
        solar.Clear();
        target.Kill();
        Frames(2);
    }
}

// When the target dies, the ray moves to the enemy closest to it and burns on until its lifetime
// ends; its neighbours burn by the splash all along, the target excepted.
TEST_F(RaysTest, WhenItsTargetDiesASunRayMovesOnToTheClosestAndBurnsUntilItsLifetimeEnds) {
    Enemy::EnemyBehavior& first = SlimeCentredAt(Centre() + Vector2{0.5f, 1});
    Frames(2);
    auto& solar = Create<SolarMagnifierAbilityBehavior>(Active(AbilityType::SolarMagnifier, Levels(SolarLevel(0.1f, 4, 3, 0.1f, 0.5f))));
    SunRayProjectileBehavior& ray = Ray(solar);
    ASSERT_EQ(ray.Target(), &first);
    Enemy::EnemyBehavior& near = SlimeCentredAt(Centre() + Vector2{1.5f, 1});
    Enemy::EnemyBehavior& far = SlimeCentredAt(Centre() + Vector2{-2.5f, 1});
    float nearHP = near.HP(), farHP = far.HP();
    Seconds(0.3);
    first.Kill();
    Frames(1);  // the ray sees it on its next update
    EXPECT_EQ(ray.Target(), &near);
    EXPECT_FALSE(ray.IsTargetLocked()) << "on its way";
    Seconds(0.5);
    EXPECT_TRUE(ray.IsTargetLocked());
    EXPECT_NEAR(Distance(Vector2(ray.transform().position()), near.Position()), 0.075f, 0.01f);
    EXPECT_LT(near.HP(), nearHP);
    EXPECT_FLOAT_EQ(far.HP(), farHP);
    Seconds(2.3);
    EXPECT_TRUE(solar.Projectiles().empty()) << "its lifetime over";
    EXPECT_FALSE(ray.gameObject().activeSelf());
}

// Without any enemy the ray waits beside the player and takes the first that comes.
TEST_F(RaysTest, WithoutEnemiesASunRayWaitsBesideThePlayerForOne) {
    auto& solar = Create<SolarMagnifierAbilityBehavior>(Active(AbilityType::SolarMagnifier, Levels(SolarLevel(1, 4, 5))));
    SunRayProjectileBehavior& ray = Ray(solar);
    EXPECT_EQ(ray.Target(), nullptr);
    EXPECT_NEAR(Distance(Vector2(ray.transform().position()), PlayerPosition() + Vector2{-1, 1}), 0, 1e-4f);
    Seconds(1);
    Enemy::EnemyBehavior& late = SlimeCentredAt(Centre() + Vector2{2, 0});
    Seconds(1);
    EXPECT_EQ(ray.Target(), &late);
    EXPECT_TRUE(ray.IsTargetLocked());
}

}  // namespace
}  // namespace Halcyon::testing
