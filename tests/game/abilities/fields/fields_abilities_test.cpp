// The guardian eye and the time gazer: fields round the player that hurt the enemies inside on
// entry and then at a fixed rate; the time gazer's also slows them while they are in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/abilities/fields/guardian_eye_ability.h"
#include "game/abilities/fields/time_zone_ability.h"
#include "game/enemies/effect.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::GuardianEyeAbilityBehavior;
using Abilities::TimeZoneAbilityBehavior;
using engine::Vector2;

std::string EyeLevel(float radius, float cooldown, float damage = 0.1f) {
    return R"({"fieldRadius": )" + std::to_string(radius) + R"(, "damage": )" + std::to_string(damage) +
           R"(, "damageCooldown": )" + std::to_string(cooldown) + "}";
}
std::string GazerLevel(float radius, float slow, float cooldown = 1, float damage = 0.1f) {
    return R"({"fieldRadius": )" + std::to_string(radius) + R"(, "slowDownMultiplier": )" + std::to_string(slow) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "damageCooldown": )" + std::to_string(cooldown) + "}";
}

class FieldsTest : public ActiveAbilityTest {
protected:
    // Game times of the hits on the enemy over `seconds`.
    std::vector<double> HitTimes(Enemy::EnemyBehavior& e, double seconds) {
        std::vector<double> times;
        engine::Subscription hit = e.onHealthChanged.Subscribe([&](float, float) { times.push_back(engine::Time::time()); });
        Seconds(seconds);
        return times;
    }
};

// damageCooldown 0.5 under a factor of 1: hit on entry, then on the first frame strictly more
// than 0.5 s after each hit; leaving and coming back in hits again at once.
TEST_F(FieldsTest, AnEnemyInsideTheEyeIsHitOnEntryThenEveryCooldownAndAgainAtOnceWhenItComesBack) {
    Enemy::EnemyBehavior& e = SlimeCentredAt(Centre() + Vector2{5, 0});
    auto& eye = Create<GuardianEyeAbilityBehavior>(Active(AbilityType::GuardianEye, Levels(EyeLevel(1.5f, 0.5f))));
    Frames(3);
    EXPECT_EQ(eye.EnemiesInside(), 0u);
    double entered = engine::Time::time();
    Place(e, Centre() + Vector2{0.8f, 0});
    std::vector<double> times = HitTimes(e, 1.65);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0] - entered, 0, 0.035) << "on entry";
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 0.5);
        EXPECT_LT(times[i] - times[i - 1], 0.5 + 2 * kFrame);
    }
    Place(e, Centre() + Vector2{5, 0});
    Seconds(0.1);
    EXPECT_EQ(eye.EnemiesInside(), 0u);
    Place(e, Centre() + Vector2{0.8f, 0});
    std::vector<double> again = HitTimes(e, 0.1);
    EXPECT_EQ(again.size(), 1u) << "at once on coming back, not a cooldown after the last hit";
}

// The field follows the player's centre after the frame and is fieldRadius x the size factor
// across its trigger; an enemy just beyond that stays unhurt.
TEST_F(FieldsTest, TheFieldFollowsThePlayerAndGrowsWithTheSizeFactor) {
    player_->RecalculateSizeMultiplier(2);
    Enemy::EnemyBehavior& inside = SlimeCentredAt(Centre() + Vector2{3, 1.7f});
    Enemy::EnemyBehavior& outside = SlimeCentredAt(Centre() + Vector2{3, -2.3f});
    float hp = inside.HP(), outsideHP = outside.HP();
    auto& eye = Create<GuardianEyeAbilityBehavior>(Active(AbilityType::GuardianEye, Levels(EyeLevel(1, 10))));
    MovePlayer(PlayerPosition() + Vector2{3, 0});
    Frames(3);
    EXPECT_NEAR(Distance(Vector2(eye.transform().position()), Centre()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(eye.abilityCollider->radius(), 2);
    EXPECT_FLOAT_EQ(eye.visuals->localScale().x, 4);
    EXPECT_LT(inside.HP(), hp);
    EXPECT_FLOAT_EQ(outside.HP(), outsideHP);
}

// Two enemies in the time zone with a slow factor of 0.5 walk at half speed and show it in an icy
// tint; one that leaves walks at full speed in its own colours again, and when the zone goes the
// other does too.
TEST_F(FieldsTest, TheTimeZoneSlowsWhoIsInsideAndLetsGoOfWhoLeavesOrWhenItGoes) {
    Enemy::EnemyBehavior* a = spawner_->Spawn(Enemy::EnemyType::Slime, Centre() + Vector2{1, 0});
    Enemy::EnemyBehavior* b = spawner_->Spawn(Enemy::EnemyType::Slime, Centre() + Vector2{-1, 0});
    ASSERT_TRUE(a && b);
    const engine::Color authored = a->spriteRenderer->color();
    auto tinted = [&](Enemy::EnemyBehavior* e) {
        engine::Color c = e->spriteRenderer->color();
        return c.r < authored.r && c.b == authored.b && c.a == authored.a;
    };
    auto& zone = Create<TimeZoneAbilityBehavior>(Active(AbilityType::TimeGazer, Levels(GazerLevel(2, 0.5f, 100))));
    Frames(3);
    EXPECT_EQ(zone.EnemiesInside(), 2u);
    for (Enemy::EnemyBehavior* e : {a, b}) {
        EXPECT_FLOAT_EQ(e->EffectsModifier(Enemy::EffectType::Speed), 0.5f);
        EXPECT_TRUE(tinted(e)) << "the slowed show it";
    }
    a->Place(Centre() + Vector2{6, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(a->EffectsModifier(Enemy::EffectType::Speed), 1);
    EXPECT_EQ(a->spriteRenderer->color(), authored);
    EXPECT_FLOAT_EQ(b->EffectsModifier(Enemy::EffectType::Speed), 0.5f);
    EXPECT_TRUE(tinted(b));
    zone.Clear();
    Frames(2);
    EXPECT_FLOAT_EQ(b->EffectsModifier(Enemy::EffectType::Speed), 1) << "the slowing ends with the zone";
    EXPECT_EQ(b->spriteRenderer->color(), authored);
}

// The slowing is the level's at acquisition: an upgrade grows the zone at once but leaves it.
TEST_F(FieldsTest, TheSlowFactorIsTheAcquisitionLevelsAndTheRadiusFollowsUpgrades) {
    const Abilities::AbilityData& record = Active(AbilityType::TimeGazer, "[" + GazerLevel(1, 0.5f) + ", " + GazerLevel(2, 0.2f) + "]");
    auto& zone = Create<TimeZoneAbilityBehavior>(record);
    record.Upgrade(1);
    Frames(2);
    EXPECT_FLOAT_EQ(zone.abilityCollider->radius(), 2);
    EXPECT_FLOAT_EQ(zone.SlowDownEffect()->Modifier(), 0.5f);
}

// An enemy killed by its hit on entry is not left slowed: its pool would hand it out so.
TEST_F(FieldsTest, AnEnemyKilledOnEntryIsNotLeftHoldingTheSlowing) {
    Enemy::EnemyBehavior* e = spawner_->Spawn(Enemy::EnemyType::Slime, Centre() + Vector2{6, 0});
    ASSERT_TRUE(e);
    Create<TimeZoneAbilityBehavior>(Active(AbilityType::TimeGazer, Levels(GazerLevel(2, 0.5f, 1, 1000))));
    Frames(2);
    e->Place(Centre() + Vector2{1, 0});
    Frames(3);
    EXPECT_FALSE(e->IsAlive());
    EXPECT_FLOAT_EQ(e->EffectsModifier(Enemy::EffectType::Speed), 1);
}

}  // namespace
}  // namespace Halcyon::testing
