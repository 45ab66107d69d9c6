// The boomerang and its recoiler, the flying dagger and its twin dagger: where their throws go,
// how they come back or fall, and that a level change takes what is in flight back and attacks
// again at once.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/abilities/boomerang/boomerang_ability.h"
#include "game/abilities/boomerang/boomerang_projectile_behavior.h"
#include "game/abilities/boomerang/recoiler_ability.h"
#include "game/abilities/boomerang/recoiler_projectile_behavior.h"
#include "game/abilities/dagger/flying_dagger_ability.h"
#include "game/abilities/dagger/flying_dagger_projectile_behavior.h"
#include "game/abilities/dagger/twin_dagger_ability.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::BoomerangAbilityBehavior;
using Abilities::BoomerangProjectileBehavior;
using Abilities::FlyingDaggerAbilityBehavior;
using Abilities::FlyingDaggerProjectileBehavior;
using Abilities::RecoilerAbilityBehavior;
using Abilities::RecoilerProjectileBehavior;
using Abilities::TwinDaggerAbilityBehavior;
using engine::Vector2;

std::string BoomerangLevel(int count, float lifetime, float between, float cooldown, float travel, float damage = 1, float size = 1) {
    return R"({"projectileCount": )" + std::to_string(count) + R"(, "projectileLifetime": )" + std::to_string(lifetime) +
           R"(, "timeBetweenProjectiles": )" + std::to_string(between) + R"(, "abilityCooldown": )" + std::to_string(cooldown) +
           R"(, "projectileTravelDistance": )" + std::to_string(travel) + R"(, "damage": )" + std::to_string(damage) +
           R"(, "projectileSize": )" + std::to_string(size) + "}";
}
std::string RecoilerLevel(float lifetime, float cooldown, float travel, float angularSpeed, float damage = 1, float size = 1) {
    return R"({"projectileLifetime": )" + std::to_string(lifetime) + R"(, "abilityCooldown": )" + std::to_string(cooldown) +
           R"(, "projectileTravelDistance": )" + std::to_string(travel) + R"(, "angularSpeed": )" + std::to_string(angularSpeed) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "projectileSize": )" + std::to_string(size) + "}";
}
std::string DaggerLevel(int count, float lifetime, float between, float cooldown, float force, float spread, float damage = 1,
                        float size = 1) {
    return R"({"projectileCount": )" + std::to_string(count) + R"(, "projectileLifetime": )" + std::to_string(lifetime) +
           R"(, "timeBetweenProjectiles": )" + std::to_string(between) + R"(, "abilityCooldown": )" + std::to_string(cooldown) +
           R"(, "throwingForce": )" + std::to_string(force) + R"(, "spread": )" + std::to_string(spread) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "projectileSize": )" + std::to_string(size) + "}";
}
std::string TwinLevel(int count, float cooldown, float damage = 1) {
    return R"({"projectileCount": )" + std::to_string(count) + R"(, "abilityCooldown": )" + std::to_string(cooldown) +
           R"(, "damage": )" + std::to_string(damage) + "}";
}

class ReturningTest : public ActiveAbilityTest {
protected:
    static Vector2 At(const engine::Component& c) { return Vector2(c.transform().position()); }
};

// With a size factor of 1.5 and a duration factor of 2, a throw of 3 units reaches 9 units out
// at the curve's peak; it comes back to where it was thrown, not to where the player went, and
// only then goes back to its pool. With no enemy alive it goes in a random direction.
TEST_F(ReturningTest, ABoomerangGoesOutItsStretchedDistanceAndComesBackToWhereItWasThrown) {
    player_->RecalculateSizeMultiplier(1.5f);
    player_->RecalculateDurationMultiplier(2);
    auto& ability = Create<BoomerangAbilityBehavior>(Active(AbilityType::Boomerang, Levels(BoomerangLevel(1, 1, 0, 10, 3, 1, 0.8f))));
    ASSERT_EQ(ability.projectiles().size(), 1u);
    BoomerangProjectileBehavior& boomerang = *ability.projectiles()[0].projectile;
    Vector2 thrown = At(boomerang);
    EXPECT_NEAR(Distance(thrown, Centre()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(boomerang.transform().localScale().x, 0.8f * 1.5f);
    EXPECT_FALSE(boomerang.KickBack);
    Seconds(0.5);
    EXPECT_NEAR(Distance(At(boomerang), thrown), 9, 0.05f) << "the far point at half-time";
    MovePlayer(PlayerPosition() + Vector2{2, -1});
    Seconds(0.49);
    EXPECT_TRUE(boomerang.gameObject().activeSelf());
    EXPECT_LT(Distance(At(boomerang), thrown), 0.3f) << "nearly back where it was thrown";
    Seconds(0.03);
    EXPECT_FALSE(boomerang.gameObject().activeSelf());
    EXPECT_NEAR(Distance(At(boomerang), thrown), 0, 1e-3f);
    EXPECT_TRUE(ability.projectiles().empty()) << "onBoomerangFinished took it off the list";
}

// Each boomerang of a burst is aimed from where it leaves at the closest enemy, and hurts it
// on the way out and again on the way back.
TEST_F(ReturningTest, ABoomerangFliesAtTheClosestEnemyAndHitsItBothWays) {
    Enemy::EnemyBehavior& target = SlimeCentredAt(Centre() + Vector2{-2, 0});
    SlimeCentredAt(Centre() + Vector2{0, 4});
    float hp = target.HP();
    auto& ability = Create<BoomerangAbilityBehavior>(Active(AbilityType::Boomerang, Levels(BoomerangLevel(1, 1.2f, 0, 10, 3.5f, 0.1f))));
    BoomerangProjectileBehavior& boomerang = *ability.projectiles()[0].projectile;
    Seconds(0.6);
    Vector2 out = At(boomerang) - Centre();
    EXPECT_NEAR(out.x, -3.5f, 0.05f);
    EXPECT_NEAR(out.y, 0, 0.05f);
    Seconds(0.65);
    EXPECT_FLOAT_EQ(target.HP(), hp - 2 * player_->Damage() * 0.1f) << "out and back";
}

// A pair of recoiler blades starts opposite each other and stays so around their common origin
// (the player's centre at the launch) for their whole flight, whatever the player does.
TEST_F(ReturningTest, TwoRecoilerBladesStayOnOppositeSidesOfTheirOriginAllTheirFlight) {
    auto& ability = Create<RecoilerAbilityBehavior>(Active(AbilityType::Recoiler, Levels(RecoilerLevel(2, 10, 3, 200))));
    ASSERT_EQ(ability.projectiles().size(), 2u);
    RecoilerProjectileBehavior& a = *ability.projectiles()[0].projectile;
    RecoilerProjectileBehavior& b = *ability.projectiles()[1].projectile;
    Vector2 origin = Centre();
    Frames(1);
    MovePlayer(PlayerPosition() + Vector2{1.5f, 0});
    for (int frame = 0; frame < 190; ++frame) {
        Frames(1);
        EXPECT_EQ(a.origin(), origin);
        Vector2 da = At(a) - origin, db = At(b) - origin;
        ASSERT_NEAR(da.x, -db.x, 1e-4f) << frame;
        ASSERT_NEAR(da.y, -db.y, 1e-4f) << frame;
    }
    EXPECT_GT(Distance(At(a), origin), 1) << "it spiralled out";
}

// The radius grows by (0.5 + 0.5 |cos angle|) x the reach over the duration each second: over one
// whole turn it ends at reach x (0.5 + 1/pi). The size factor stretches the reach and the
// duration factor the flight, both read at the launch.
TEST_F(ReturningTest, ABladeSpiralsOutFastestPassingUpAndDownAndEndsAfterItsDuration) {
    player_->RecalculateSizeMultiplier(2);
    player_->RecalculateDurationMultiplier(1.5f);
    auto& ability = Create<RecoilerAbilityBehavior>(Active(AbilityType::Recoiler, Levels(RecoilerLevel(1, 10, 1.5f, 240))));
    RecoilerProjectileBehavior& blade = *ability.projectiles()[0].projectile;
    Vector2 origin = Centre();
    Frames(2);
    Vector2 start = At(blade) - origin;
    EXPECT_NEAR(start.x, 0, 0.02f) << "from straight up";
    EXPECT_GT(start.y, 0);
    player_->RecalculateSizeMultiplier(1);
    Seconds(1.48);
    ASSERT_TRUE(blade.gameObject().activeSelf());
    float reach = 1.5f * 2;
    EXPECT_NEAR(blade.radius(), reach * (0.5f + 1 / std::numbers::pi_v<float>), 0.04f) << "one turn in 1.5 s at 240 degrees a second";
    Seconds(0.04);
    EXPECT_FALSE(blade.gameObject().activeSelf());
    EXPECT_TRUE(ability.projectiles().empty());
}

// Daggers are tossed upward within the spread, by the force x the projectile speed factor, fall
// back under their body's gravity and end after their lifetime, not stretched by the duration factor.
TEST_F(ReturningTest, AFlyingDaggerWithoutSpreadGoesStraightUpAndFallsBackDown) {
    player_->RecalculateProjectileSpeedMultiplier(1.5f);
    player_->RecalculateDurationMultiplier(3);
    auto& ability = Create<FlyingDaggerAbilityBehavior>(Active(AbilityType::FlyingDagger, Levels(DaggerLevel(4, 1.5f, 0.05f, 10, 6, 0))));
    Seconds(0.2);
    ASSERT_EQ(ability.projectiles().size(), 4u);
    for (const auto& f : ability.projectiles()) {
        EXPECT_TRUE(f.projectile->KickBack);
        EXPECT_NEAR(At(*f.projectile).x, Centre().x, 1e-4f) << "straight up every time";
        EXPECT_GT(f.projectile->physicsBody->velocity().y, 0);
    }
    FlyingDaggerProjectileBehavior& first = *ability.projectiles()[0].projectile;
    Seconds(1.0);
    EXPECT_LT(first.physicsBody->velocity().y, 0) << "falling by now";
    EXPECT_NEAR(first.physicsBody->velocity().x, 0, 1e-5f);
    Seconds(0.32);  // 1.52 s
    EXPECT_FALSE(first.gameObject().activeSelf()) << "its lifetime as it stands";
    Seconds(0.2);
    EXPECT_TRUE(ability.projectiles().empty());
}

TEST_F(ReturningTest, AFlyingDaggersTossTakesTheSpreadAndTheProjectileSpeedFactor) {
    player_->RecalculateProjectileSpeedMultiplier(1.5f);
    auto& ability = Create<FlyingDaggerAbilityBehavior>(Active(AbilityType::FlyingDagger, Levels(DaggerLevel(5, 5, 0, 10, 6, 90))));
    std::vector<float> angles;
    for (int i = 0; i < 5; ++i) {
        FlyingDaggerProjectileBehavior& dagger = *ability.projectiles().begin()[ptrdiff_t(ability.projectiles().size()) - 1].projectile;
        Frames(1);  // the impulse, integrated over one fixed step
        Vector2 v = dagger.physicsBody->velocity();
        float degrees = std::atan2(-v.x, v.y) * 180 / std::numbers::pi_v<float>;
        EXPECT_LE(std::abs(degrees), 45.01f) << "within 45 degrees of up";
        EXPECT_NEAR(v.magnitude(), 6 * 1.5f, 0.5f) << "the impulse, less a step of gravity and drag";
        angles.push_back(degrees);
    }
    EXPECT_NE(angles[0], angles[1]) << "random angles";
}

// A ring of n daggers: the first up, the others counter-clockwise at 360 / n degrees.
TEST_F(ReturningTest, ATwinDaggerRingOfFourShootsUpLeftDownAndRight) {
    auto& ability = Create<TwinDaggerAbilityBehavior>(Active(AbilityType::TwinDagger, Levels(TwinLevel(4, 10, 0.75f))));
    ASSERT_EQ(ability.projectiles().size(), 4u);
    Vector2 expected[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        Abilities::SimplePlayerProjectileBehavior& dagger = *ability.projectiles()[i].projectile;
        EXPECT_NEAR(dagger.direction().x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(dagger.direction().y, expected[i].y, 1e-5f) << i;
        EXPECT_TRUE(dagger.KickBack);
        EXPECT_FLOAT_EQ(dagger.DamageMultiplier, 0.75f);
        EXPECT_NEAR(Distance(At(dagger), Centre()), 0, 1e-4f);
    }
    EXPECT_EQ(ability.RingsShot(), 1);
    Seconds(10.05);
    EXPECT_EQ(ability.RingsShot(), 2);
}

// Upgrading any of the four takes what it has in flight back to the pool and attacks at once.
struct UpgradeCase {
    const char* what;
    AbilityType type;
    std::string level;
    size_t atOnce;  // projectiles out right after a (re)start
    std::function<std::vector<engine::Ref<engine::GameObject>>(Abilities::IAbilityBehavior&)> inFlight;
};
void PrintTo(const UpgradeCase& c, std::ostream* out) { *out << c.what; }

template <class Ability>
std::vector<engine::Ref<engine::GameObject>> Listed(Abilities::IAbilityBehavior& ability) {
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (const auto& f : dynamic_cast<Ability&>(ability).projectiles()) objects.push_back(&f.projectile->gameObject());
    return objects;
}

class UpgradeTest : public ReturningTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, AnUpgradeTakesWhatIsInFlightBackAndAttacksAgainAtOnce) {
    const UpgradeCase& c = GetParam();
    const Abilities::AbilityData& record = Active(c.type, Levels(c.level, 2));
    engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(record, 0);
    ASSERT_TRUE(ability);
    Seconds(0.3);
    std::vector<engine::Ref<engine::GameObject>> before = c.inFlight(*ability);
    ASSERT_GT(before.size(), c.atOnce) << "more out than a fresh start has";
    record.Upgrade(1);
    std::vector<engine::Ref<engine::GameObject>> after = c.inFlight(*ability);
    EXPECT_EQ(after.size(), c.atOnce);
    int stillOut = 0;
    for (auto& o : before) stillOut += o && o->activeSelf();
    EXPECT_EQ(stillOut, int(c.atOnce)) << "only those handed out again by the fresh attack";
    for (auto& o : after) EXPECT_TRUE(o->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, UpgradeTest,
    ::testing::Values(
        UpgradeCase{"Boomerang", AbilityType::Boomerang, BoomerangLevel(3, 2, 0.1f, 5, 3), 1, Listed<BoomerangAbilityBehavior>},
        UpgradeCase{"Recoiler", AbilityType::Recoiler, RecoilerLevel(3, 0.1f, 3, 180), 2, Listed<RecoilerAbilityBehavior>},
        UpgradeCase{"FlyingDagger", AbilityType::FlyingDagger, DaggerLevel(4, 2, 0.05f, 5, 5, 30), 1,
                    Listed<FlyingDaggerAbilityBehavior>},
        UpgradeCase{"TwinDagger", AbilityType::TwinDagger, TwinLevel(3, 0.1f), 3, Listed<TwinDaggerAbilityBehavior>}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace Halcyon::testing
