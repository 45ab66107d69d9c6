// The lightning amulet and the thunder ring: series of strikes on visible enemies near the
// player, the amulet's splash round the one struck, the ring's ball lightnings bursting from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/lightning/lightning_amulet_ability.h"
#include "game/abilities/lightning/thunder_ring_ability.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::LightningAmuletAbilityBehavior;
using Abilities::ThunderRingAbilityBehavior;
using engine::Vector2;

std::string AmuletLevel(int count, float between, float cooldown, float damage = 0.1f, float splash = 0.1f, float radius = 0.01f) {
    return R"({"damage": )" + std::to_string(damage) + R"(, "additionalDamage": )" + std::to_string(splash) +
           R"(, "additionalDamageRadius": )" + std::to_string(radius) + R"(, "lightningsCount": )" + std::to_string(count) +
           R"(, "abilityCooldown": )" + std::to_string(cooldown) + R"(, "durationBetweenHits": )" + std::to_string(between) + "}";
}
std::string RingLevel(int count, int balls, float between, float cooldown, float damage = 1, float ballDamage = 1) {
    return R"({"damage": )" + std::to_string(damage) + R"(, "ballDamage": )" + std::to_string(ballDamage) +
           R"(, "lightningsCount": )" + std::to_string(count) + R"(, "ballLightningCount": )" + std::to_string(balls) +
           R"(, "abilityCooldown": )" + std::to_string(cooldown) + R"(, "durationBetweenHits": )" + std::to_string(between) + "}";
}

class LightningTest : public ActiveAbilityTest {
protected:
    // Game seconds since `from` at which the counter went up, over `seconds` of frames.
    template <class Count>
    std::vector<double> StrikeTimes(double seconds, Count count) {
        std::vector<double> times;
        double from = engine::Time::time();
        int seen = count();
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            Frames(1);
            for (int now = count(); seen < now; ++seen) times.push_back(engine::Time::time() - from);
        }
        return times;
    }
    float Damage() const { return player_->Damage(); }
};

// A series of 3, 0.3 s apart, and a cooldown of 2 under a factor of 1: strikes at 0.3, 0.6 and
// 0.9 s after acquisition, and the next series' first at 2.9 s.
TEST_F(LightningTest, AnAmuletSeriesStrikesBetweenHitsApartAndTheNextComesACooldownAfterItsLast) {
    for (int i = 0; i < 6; ++i) Slime(Centre() + Vector2{1.5f, -1.f + 0.4f * float(i)});
    Frames(2);  // seen by the camera
    auto& amulet = Create<LightningAmuletAbilityBehavior>(Active(AbilityType::LightningAmulet, Levels(AmuletLevel(3, 0.3f, 2))));
    std::vector<double> times = StrikeTimes(3.0, [&] { return amulet.StrikesLanded(); });
    ASSERT_EQ(times.size(), 4u);
    const double expected[] = {0.3, 0.6, 0.9, 2.9};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.015) << "strike " << i;
}

// With only enemies beyond the near distance in view, the redraws run out and a far one is
// still struck; an enemy out of the camera's view is never struck.
TEST_F(LightningTest, WithOnlyFarEnemiesInViewAStrikeStillLandsOnOneOfThem) {
    Enemy::EnemyBehavior& far = Slime(Centre() + Vector2{0.5f, 3.3f});
    Enemy::EnemyBehavior& unseen = Slime(Centre() + Vector2{40, 0});
    Frames(2);
    float farHP = far.HP(), unseenHP = unseen.HP();
    Create<LightningAmuletAbilityBehavior>(Active(AbilityType::LightningAmulet, Levels(AmuletLevel(1, 0.1f, 5))));
    Seconds(0.15);
    EXPECT_NEAR(far.HP(), farHP - 0.1f * Damage(), 1e-3f);
    EXPECT_FLOAT_EQ(unseen.HP(), unseenHP);
}

// The enemy struck takes the strike only; every other enemy within the splash radius of it takes
// the splash, and those beyond it nothing.
TEST_F(LightningTest, TheStruckEnemyTakesOnlyTheStrikeAndItsNeighboursOnlyTheSplash) {
    Enemy::EnemyBehavior& a = SlimeCentredAt(Centre() + Vector2{1, 0});
    Enemy::EnemyBehavior& b = SlimeCentredAt(Centre() + Vector2{1, 0.6f});
    Enemy::EnemyBehavior& beyond = SlimeCentredAt(Centre() + Vector2{-2.5f, 0});
    Frames(2);
    float hp = a.HP();
    ASSERT_FLOAT_EQ(b.HP(), hp);
    float beyondHP = beyond.HP();
    auto& amulet = Create<LightningAmuletAbilityBehavior>(
        Active(AbilityType::LightningAmulet, Levels(AmuletLevel(1, 0.1f, 10, 0.3f, 0.1f, 1.2f))));
    while (amulet.StrikesLanded() == 0) Frames(1);
    if (beyond.HP() < beyondHP) {  // the strike fell on the far one: the two near it are out of its splash
        EXPECT_NEAR(beyond.HP(), beyondHP - 0.3f * Damage(), 1e-3f);
        EXPECT_FLOAT_EQ(a.HP(), hp);
        EXPECT_FLOAT_EQ(b.HP(), hp);
        return;
    }
    std::vector<float> lost = {hp - a.HP(), hp - b.HP()};
    std::sort(lost.begin(), lost.end());
    EXPECT_NEAR(lost[0], 0.1f * Damage(), 1e-3f) << "the neighbour: the splash";
    EXPECT_NEAR(lost[1], 0.3f * Damage(), 1e-3f) << "the one struck: the strike, not also the splash";
    EXPECT_FLOAT_EQ(beyond.HP(), beyondHP);
}

// With nobody in view the series waits, 0.5 s at a time, and strikes the first enemy that shows.
TEST_F(LightningTest, WithNoEnemyInViewAStrikeWaitsInHalfSecondsForOne) {
    auto& amulet = Create<LightningAmuletAbilityBehavior>(Active(AbilityType::LightningAmulet, Levels(AmuletLevel(1, 0.1f, 1))));
    Seconds(2);
    EXPECT_EQ(amulet.StrikesLanded(), 0);
    Enemy::EnemyBehavior& late = Slime(Centre() + Vector2{1, 1});
    float hp = late.HP();
    Seconds(0.52);
    EXPECT_EQ(amulet.StrikesLanded(), 1);
    EXPECT_LT(late.HP(), hp);
}

// Every strike's effect goes back to its pool 1 s later; Clear stops the series and the timers
// and takes the pool with it.
TEST_F(LightningTest, EffectsGoBackASecondLaterAndClearStopsEverything) {
    Slime(Centre() + Vector2{1, 0});
    Frames(2);
    auto& amulet = Create<LightningAmuletAbilityBehavior>(Active(AbilityType::LightningAmulet, Levels(AmuletLevel(2, 0.2f, 10))));
    Seconds(0.45);
    EXPECT_EQ(amulet.lightningPool.PendingEffects(), 2u);
    Seconds(1.0);
    EXPECT_EQ(amulet.lightningPool.PendingEffects(), 0u);
    Seconds(9.2);  // the next series: 10.4 and 10.6 s
    EXPECT_EQ(amulet.lightningPool.PendingEffects(), 2u) << "the next series";
    engine::Ref<engine::GameObject> object = &amulet.gameObject();
    amulet.Clear();
    Frames(2);
    EXPECT_FALSE(object);
}

// A thunder strike deals its damage to the enemy struck and nothing round it, and sends
// ballLightningCount balls out of it at even angles, none knocking back.
TEST_F(LightningTest, AThunderStrikeReleasesARingOfBallLightningsEvenlySpaced) {
    Enemy::EnemyBehavior& target = SlimeCentredAt(Centre() + Vector2{1.5f, 0});
    Enemy::EnemyBehavior& beside = SlimeCentredAt(Centre() + Vector2{1.5f, 2.5f});
    Frames(2);
    float hp = target.HP(), besideHP = beside.HP();
    auto& ring = Create<ThunderRingAbilityBehavior>(Active(AbilityType::ThunderRing, Levels(RingLevel(1, 5, 0.1f, 10, 0.5f, 0.2f))));
    while (ring.StrikesLanded() == 0) Frames(1);
    Enemy::EnemyBehavior& struck = target.HP() < hp ? target : beside;
    EXPECT_NEAR((&struck == &target ? hp : besideHP) - struck.HP(), 0.5f * Damage(), 1e-3f);
    std::vector<float> angles;
    for (const engine::Ref<Abilities::SimplePlayerProjectileBehavior>& ball : ring.ballLightningPool->entities()) {
        if (!ball->gameObject().activeSelf()) continue;
        EXPECT_FALSE(ball->KickBack);
        EXPECT_FLOAT_EQ(ball->DamageMultiplier, 0.2f);
        EXPECT_NEAR(Distance(Vector2(ball->transform().position()), struck.Position()), 0, 0.2f) << "from the one struck";
        angles.push_back(std::atan2(ball->direction().y, ball->direction().x) * 180 / 3.14159265f);
    }
    ASSERT_EQ(angles.size(), 5u);
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 72, 0.05f);
}

}  // namespace
}  // namespace Halcyon::testing
