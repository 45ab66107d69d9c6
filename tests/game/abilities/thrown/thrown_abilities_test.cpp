// The fireball and the meteor: fireballs fly at the closest enemy and explode on the first they
// touch or where their flight ends, meteors fall onto points of the view away from the player;
// both hurt every enemy within their radius, linger, and go back to their pool.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/abilities/thrown/fireball_ability.h"
#include "game/abilities/thrown/fireball_projectile_behavior.h"
#include "game/abilities/thrown/meteor_ability.h"
#include "game/abilities/thrown/meteor_projectile_behavior.h"
#include "game/world/camera_manager.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::FireballAbilityBehavior;
using Abilities::FireballProjectileBehavior;
using Abilities::MeteorAbilityBehavior;
using Abilities::MeteorProjectileBehavior;
using engine::Vector2;

std::string FireballLevel(int count, float between, float cooldown, float lifetime, float speed, float damage = 1,
                          float size = 1, float radius = 1) {
    return R"({"projectilesCount": )" + std::to_string(count) + R"(, "timeBetweenFireballs": )" + std::to_string(between) +
           R"(, "abilityCooldown": )" + std::to_string(cooldown) + R"(, "fireballLifetime": )" + std::to_string(lifetime) +
           R"(, "speed": )" + std::to_string(speed) + R"(, "damage": )" + std::to_string(damage) + R"(, "projectileSize": )" +
           std::to_string(size) + R"(, "explosionRadius": )" + std::to_string(radius) + "}";
}
std::string MeteorLevel(int count, float between, float cooldown, float damage = 1, float radius = 1) {
    return R"({"projectilesCount": )" + std::to_string(count) + R"(, "timeBetweenProjectiles": )" + std::to_string(between) +
           R"(, "abilityCooldown": )" + std::to_string(cooldown) + R"(, "damage": )" + std::to_string(damage) +
           R"(, "explosionRadius": )" + std::to_string(radius) + "}";
}

class FireballTest : public ActiveAbilityTest {
protected:
    FireballProjectileBehavior& First(const FireballAbilityBehavior& ability) {
        EXPECT_FALSE(ability.aliveFireballs().empty());
        return *ability.aliveFireballs()[0].projectile;
    }
};

// The duration factor stretches the path, the projectile speed factor shortens the time: a
// lifetime of 2 s at 5 units/s under factors 1.5 and 2 covers 15 units in 1 s; the size factor
// scales the fireball.
TEST_F(FireballTest, TheFlightIsSpeedTimesLifetimeTimesDurationOverLifetimeByTheSpeedFactor) {
    player_->RecalculateDurationMultiplier(1.5f);
    player_->RecalculateProjectileSpeedMultiplier(2);
    player_->RecalculateSizeMultiplier(1.2f);
    auto& ability = Create<FireballAbilityBehavior>(Active(AbilityType::Fireball, Levels(FireballLevel(1, 0, 10, 2, 5, 1, 1.5f))));
    FireballProjectileBehavior& fireball = First(ability);
    Vector2 from(fireball.transform().position());
    EXPECT_NEAR(Distance(from, Centre()), 0, 1e-4f) << "from the player's centre";
    EXPECT_FLOAT_EQ(fireball.transform().localScale().x, 1.5f * 1.2f);
    Seconds(0.5);
    EXPECT_NEAR(Distance(Vector2(fireball.transform().position()), from), 7.5f, 0.01f);
    EXPECT_FALSE(fireball.Exploded());
    Seconds(0.52);
    EXPECT_TRUE(fireball.Exploded()) << "at the end of its flight, with nothing touched";
    EXPECT_NEAR(Distance(Vector2(fireball.transform().position()), from), 15, 0.01f);
}

// A fireball flies at the closest enemy's centre and explodes the moment it touches an enemy:
// everything within the radius is hurt, nothing beyond; it disappears 1 s after the explosion.
TEST_F(FireballTest, ItExplodesOnTheFirstEnemyItTouchesAndHurtsEveryoneInTheRadius) {
    Enemy::EnemyBehavior& target = SlimeCentredAt(Centre() + Vector2{2, 0});
    Enemy::EnemyBehavior& beside = SlimeCentredAt(Centre() + Vector2{2, 0.8f});
    Enemy::EnemyBehavior& beyond = SlimeCentredAt(Centre() + Vector2{2, 2.5f});
    float hp = target.HP();
    auto& ability = Create<FireballAbilityBehavior>(Active(AbilityType::Fireball, Levels(FireballLevel(1, 0, 10, 3, 4, 0.5f, 1, 1.2f))));
    FireballProjectileBehavior& fireball = First(ability);
    EXPECT_NEAR(fireball.transform().up().x, 1, 1e-4f) << "turned toward the closest enemy";
    EXPECT_NEAR(fireball.transform().up().y, 0, 1e-4f);
    int frames = 0;
    while (!fireball.Exploded() && frames < 100) Frames(1), ++frames;
    ASSERT_TRUE(fireball.Exploded());
    EXPECT_LT(frames, 50) << "well before its 12 units of flight";
    float hit = player_->Damage() * 0.5f;
    EXPECT_FLOAT_EQ(target.HP(), hp - hit);
    EXPECT_FLOAT_EQ(beside.HP(), hp - hit) << "within the radius";
    EXPECT_FLOAT_EQ(beyond.HP(), hp) << "beyond the radius";
    Seconds(0.95);
    EXPECT_TRUE(fireball.gameObject().activeSelf()) << "the explosion lingers";
    EXPECT_EQ(ability.aliveFireballs().size(), 1u);
    Seconds(0.1);
    EXPECT_FALSE(fireball.gameObject().activeSelf());
    EXPECT_TRUE(ability.aliveFireballs().empty()) << "onFinished took it off the list";
    EXPECT_FLOAT_EQ(target.HP(), hp - hit) << "one explosion, one hit";
}

// Fireballs and meteors share the burst rhythm: count shots `between` apart (not scaled), the
// next burst cooldown x factor after this one began.
struct BurstCase {
    const char* what;
    AbilityType type;
    int count;
    float between, cooldown, factor;
    std::vector<std::pair<double, int>> launchedBy;  // seconds, shots so far
};
void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.what; }

class BurstTest : public ActiveAbilityTest, public ::testing::WithParamInterface<BurstCase> {
protected:
    int Launched(const Abilities::IAbilityBehavior& ability) const {
        if (auto* f = dynamic_cast<const FireballAbilityBehavior*>(&ability)) return f->FireballsLaunched();
        return dynamic_cast<const MeteorAbilityBehavior&>(ability).MeteorsLaunched();
    }
    std::string Level(const BurstCase& c) const {
        if (c.type == AbilityType::Fireball) return FireballLevel(c.count, c.between, c.cooldown, 5, 1);
        return MeteorLevel(c.count, c.between, c.cooldown);
    }
};

TEST_P(BurstTest, ShotsLeaveBetweenApartAndBurstsStartCooldownTimesTheFactorApart) {
    const BurstCase& c = GetParam();
    player_->RecalculateCooldownMuliplier(c.factor);
    engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(Active(c.type, Levels(Level(c))), 0);
    ASSERT_TRUE(ability);
    EXPECT_EQ(Launched(*ability), 1) << "the first at once";
    double now = 0;
    for (auto [at, launched] : c.launchedBy) {
        Seconds(at - now);
        now = at;
        EXPECT_EQ(Launched(*ability), launched) << "by " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Abilities, BurstTest,
    ::testing::Values(
        // 0, 0.2, 0.4; the next burst at 1.5 (3 x 0.5)
        BurstCase{"FireballThreeUnderHalfCooldown", AbilityType::Fireball, 3, 0.2f, 3, 0.5f,
                  {{0.15, 1}, {0.25, 2}, {0.45, 3}, {1.45, 3}, {1.55, 4}, {1.75, 5}, {2.95, 6}, {3.05, 7}}},
        BurstCase{"FireballOneAPlainCooldown", AbilityType::Fireball, 1, 0.5f, 2, 1, {{1.95, 1}, {2.05, 2}, {4.05, 3}}},
        BurstCase{"MeteorFiveQuickly", AbilityType::Meteor, 5, 0.1f, 2, 1, {{0.35, 4}, {0.45, 5}, {1.95, 5}, {2.05, 6}}},
        // a burst longer than its cooldown: the next starts as soon as it is over
        BurstCase{"MeteorBurstOutlastingItsCooldown", AbilityType::Meteor, 4, 0.5f, 1, 1, {{1.95, 4}, {2.05, 5}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FireballTest, AnUpgradeTakesTheFireballsInFlightBackAndBurstsAgainAtOnce) {
    const Abilities::AbilityData& record = Active(AbilityType::Fireball, "[" + FireballLevel(2, 0.1f, 5, 3, 1) + ", " +
                                                                           FireballLevel(3, 0.1f, 5, 3, 1, 2) + "]");
    auto& ability = Create<FireballAbilityBehavior>(record);
    Seconds(0.15);
    ASSERT_EQ(ability.aliveFireballs().size(), 2u);
    FireballProjectileBehavior& old = First(ability);
    record.Upgrade(1);
    EXPECT_EQ(ability.LevelId(), 1);
    ASSERT_EQ(ability.aliveFireballs().size(), 1u) << "the old ones gone, a new one out at once";
    EXPECT_FLOAT_EQ(First(ability).DamageMultiplier, 2);
    int active = 0;
    for (const auto& f : ability.aliveFireballs()) active += f.projectile->gameObject().activeSelf();
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(&old == &First(ability) || !old.gameObject().activeSelf()) << "back in the pool unless handed out again";
}

class MeteorTest : public ActiveAbilityTest {};

// The search for an impact point starts at the player's own centre (always refused) and draws
// points of the view until one is at least 0.5 away.
TEST_F(MeteorTest, AMeteorNeverLandsWithinHalfAUnitOfThePlayer) {
    cameraManager_->SetSize(0.6f);  // a view hardly bigger than the refused disc: many redraws
    Frames(1);
    for (int i = 0; i < 300; ++i) {
        Vector2 p = MeteorAbilityBehavior::FindImpactPoint();
        EXPECT_GE(Distance(p, Centre()), 0.5f);
        EXPECT_LE(std::abs(p.y - CameraManager::Position().y), CameraManager::HalfHeight() + 1e-4f) << "inside the view";
    }
}

TEST_F(MeteorTest, WhenEveryRedrawFailsTheThousandAndFirstPointDrawnIsTaken) {
    cameraManager_->SetSize(0.01f);
    Frames(1);
    float reach = Distance(CameraManager::Position(), Centre()) + 0.02f;
    ASSERT_LT(reach, 0.5f) << "every point of the view is too close to the player";
    engine::Random::InitState(5);
    Vector2 expected;
    for (int i = 0; i < 1001; ++i) expected = CameraManager::GetPointInsideCamera(0);
    float after = engine::Random::gameplay().value();
    engine::Random::InitState(5);
    Vector2 p = MeteorAbilityBehavior::FindImpactPoint();
    EXPECT_EQ(p, expected);
    EXPECT_EQ(engine::Random::gameplay().value(), after) << "1001 draws, not one more";
}

// A meteor starts 2.2 x the view's half height from its impact along its look's up axis, falls
// at its template's speed touching nothing on the way, blasts the radius where it lands and is
// gone 2.5 s later.
TEST_F(MeteorTest, AMeteorFallsOntoItsPointHurtsOnlyWhatIsThereAndLeavesAfterTwoAndAHalfSeconds) {
    auto& ability = Create<MeteorAbilityBehavior>(Active(AbilityType::Meteor, Levels(MeteorLevel(1, 0, 30, 0.5f, 1))));
    ASSERT_EQ(ability.aliveMeteors().size(), 1u);
    MeteorProjectileBehavior& meteor = *ability.aliveMeteors()[0].projectile;
    // Back to where it started, and onto a point chosen here, with enemies at and on the way to it.
    Vector2 impact = Centre() + Vector2{1.5f, -2};
    Enemy::EnemyBehavior& there = SlimeCentredAt(impact + Vector2{0.3f, 0.2f});
    Enemy::EnemyBehavior& far = SlimeCentredAt(impact + Vector2{-1.5f, 0});
    meteor.Init(impact);
    Vector2 start(meteor.transform().position());
    Vector2 back = meteor.visuals->transform().up();
    EXPECT_GT(back.y, 0.5f) << "from above";
    EXPECT_NEAR(Distance(start, impact + back * (CameraManager::HalfHeight() * 2.2f)), 0, 1e-3f);
    Enemy::EnemyBehavior& onTheWay = SlimeCentredAt(impact + (start - impact) * 0.5f);
    float hp = there.HP();
    double fall = Distance(start, impact) / meteor.speed;
    Seconds(fall - 0.05);
    EXPECT_FALSE(meteor.Landed());
    EXPECT_FLOAT_EQ(onTheWay.HP(), hp) << "nothing stops it on the way down";
    Seconds(0.1);
    ASSERT_TRUE(meteor.Landed());
    EXPECT_NEAR(Distance(Vector2(meteor.transform().position()), impact), 0, 1e-4f);
    EXPECT_FLOAT_EQ(there.HP(), hp - player_->Damage() * 0.5f);
    EXPECT_FLOAT_EQ(far.HP(), hp);
    EXPECT_FLOAT_EQ(onTheWay.HP(), hp);
    Seconds(2.4);
    EXPECT_TRUE(meteor.gameObject().activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(meteor.gameObject().activeSelf());
    EXPECT_TRUE(ability.aliveMeteors().empty());
}

TEST_F(MeteorTest, WithoutEnemiesMeteorsStillFallAndClearingTakesThemAll) {
    auto& ability = Create<MeteorAbilityBehavior>(Active(AbilityType::Meteor, Levels(MeteorLevel(4, 0.05f, 1))));
    Seconds(0.3);
    ASSERT_EQ(ability.aliveMeteors().size(), 4u);
    std::vector<engine::Ref<MeteorProjectileBehavior>> meteors;
    for (const auto& m : ability.aliveMeteors()) meteors.push_back(m.projectile);
    ability.Clear();
    Frames(1);
    for (auto& m : meteors) EXPECT_FALSE(m) << "the pool went with the ability";
}

}  // namespace
}  // namespace Halcyon::testing
