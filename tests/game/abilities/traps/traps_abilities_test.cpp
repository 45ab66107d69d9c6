// The magic rune and the spiky trap: mines laid on two rings round the player that arm after
// 0.2 s, burst under the first enemy or at the end of their lifetime and hurt every enemy within
// their reach; the spiky trap's burst shoots a ring of spikes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/traps/magic_rune_ability.h"
#include "game/abilities/traps/magic_rune_mine_behavior.h"
#include "game/abilities/traps/mine_laying.h"
#include "game/abilities/traps/spiky_trap_ability.h"
#include "game/abilities/traps/spiky_trap_behavior.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::MagicRuneAbilityBehavior;
using Abilities::MagicRuneMineBehavior;
using Abilities::SpikyTrapAbilityBehavior;
using Abilities::SpikyTrapBehavior;
using engine::Vector2;

std::string RuneLevel(float spawnRadius, float lifetime, float size, float trigger, float reach, int mines = 1) {
    return R"({"minesCount": )" + std::to_string(mines) + R"(, "abilityCooldown": 100, "mineSpawnRadius": )" +
           std::to_string(spawnRadius) + R"(, "mineLifetime": )" + std::to_string(lifetime) + R"(, "damage": 1, "mineSize": )" +
           std::to_string(size) + R"(, "mineTriggerRadius": )" + std::to_string(trigger) + R"(, "mineDamageRadius": )" +
           std::to_string(reach) + "}";
}
std::string TrapLevel(int spikes) {
    return R"({"minesCount": 1, "spikesCount": )" + std::to_string(spikes) +
           R"(, "abilityCooldown": 100, "mineSpawnRadius": 0, "mineLifetime": 0.5, "damage": 1, "spikeDamage": 2,
               "mineSize": 1, "mineTriggerRadius": 0.3, "mineDamageRadius": 1})";
}

class TrapsTest : public ActiveAbilityTest {
protected:
    template <class Mine>
    static std::vector<Mine*> Laid(Pool::Pool<Mine>& pool) {
        std::vector<Mine*> out;
        for (const engine::Ref<Mine>& m : pool.entities())
            if (m->gameObject().activeSelf()) out.push_back(m.get());
        return out;
    }
};

// An enemy standing on a fresh mine does not set it off in its first 0.2 s; the armed mine goes
// off under it at once and hurts it.
TEST_F(TrapsTest, AMineArmsAfterAFifthOfASecondAndThenGoesOffUnderAnEnemy) {
    Enemy::EnemyBehavior& e = SlimeCentredAt(Centre());
    float hp = e.HP();
    auto& rune = Create<MagicRuneAbilityBehavior>(Active(AbilityType::MagicRune, Levels(RuneLevel(0, 10, 1, 0.5f, 1))));
    std::vector<MagicRuneMineBehavior*> mines = Laid(*rune.MinePool());
    ASSERT_EQ(mines.size(), 1u);
    MagicRuneMineBehavior& mine = *mines[0];
    Seconds(0.15);
    EXPECT_FALSE(mine.Armed());
    EXPECT_FALSE(mine.Exploded()) << "not yet armed";
    Seconds(0.1);
    EXPECT_TRUE(mine.Exploded());
    EXPECT_LT(e.HP(), hp);
    Seconds(1.05);
    EXPECT_FALSE(mine.gameObject().activeSelf()) << "back in its pool a second after";
}

// A mine nobody steps on goes off at the end of its lifetime and still hurts those in its reach,
// only those.
TEST_F(TrapsTest, AMineLeftAloneGoesOffAtTheEndOfItsLifetimeAndHurtsThoseInReach) {
    Enemy::EnemyBehavior& inReach = SlimeCentredAt(Centre() + Vector2{1, 0});
    Enemy::EnemyBehavior& beyond = SlimeCentredAt(Centre() + Vector2{2.2f, 0});
    float hp = inReach.HP(), beyondHP = beyond.HP();
    auto& rune = Create<MagicRuneAbilityBehavior>(Active(AbilityType::MagicRune, Levels(RuneLevel(0, 1, 1, 0.2f, 1.5f))));
    MagicRuneMineBehavior& mine = *Laid(*rune.MinePool()).at(0);
    Seconds(0.9);
    EXPECT_FALSE(mine.Exploded());
    Seconds(0.15);
    EXPECT_TRUE(mine.Exploded());
    EXPECT_EQ(mine.EnemiesReached(), 1);
    EXPECT_LT(inReach.HP(), hp);
    EXPECT_FLOAT_EQ(beyond.HP(), beyondHP);
}

// Under a size factor of 2 a mine of size 1 is drawn twice as large and its blast reaches twice
// mineDamageRadius, but its trigger still reaches mineTriggerRadius.
TEST_F(TrapsTest, TheSizeFactorScalesTheMineAndItsBlastButNotItsTrigger) {
    player_->RecalculateSizeMultiplier(2);
    auto& rune = Create<MagicRuneAbilityBehavior>(Active(AbilityType::MagicRune, Levels(RuneLevel(0, 10, 1, 0.6f, 1.2f))));
    MagicRuneMineBehavior& mine = *Laid(*rune.MinePool()).at(0);
    EXPECT_FLOAT_EQ(mine.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(mine.DamageRadius(), 2.4f);
    EXPECT_FLOAT_EQ(mine.mineTriggerCollider->radius() * mine.transform().lossyScale().x, 0.6f);
}

// Mines fall on two rings, about half and about the whole spawn radius out, with equal chance.
TEST_F(TrapsTest, MinesFallOnTwoRingsRoundThePlayer) {
    int inner = 0, outer = 0;
    for (int i = 0; i < 400; ++i) {
        float d = Distance(Abilities::MinePosition(4), Centre());
        if (d >= 1.6f - 1e-3f && d <= 2.4f + 1e-3f) ++inner;
        else if (d >= 3.6f - 1e-3f && d <= 4.4f + 1e-3f) ++outer;
        else ADD_FAILURE() << "at " << d;
    }
    EXPECT_GT(inner, 150);
    EXPECT_GT(outer, 150);
}

// A spiky trap with 6 spikes shoots them 60 degrees apart from its blast, starting at a random
// angle, without knock-back and at the spike damage.
TEST_F(TrapsTest, ASpikyTrapShootsItsSpikesEvenlyRoundItsBlast) {
    std::vector<float> firsts;
    for (int round = 0; round < 2; ++round) {
        auto& trap = Create<SpikyTrapAbilityBehavior>(Active(AbilityType::SpikyTrap, Levels(TrapLevel(6))));
        SpikyTrapBehavior& mine = *Laid(*trap.TrapPool()).at(0);
        Vector2 at(mine.transform().position());
        Seconds(0.55);
        ASSERT_TRUE(mine.Exploded());
        std::vector<float> angles;
        for (Abilities::SimplePlayerProjectileBehavior* spike : Laid(*trap.SpikePool())) {
            EXPECT_FALSE(spike->KickBack);
            EXPECT_FLOAT_EQ(spike->DamageMultiplier, 2);
            EXPECT_LT(Distance(Vector2(spike->transform().position()), at), 0.6f);
            float a = std::atan2(spike->direction().y, spike->direction().x) * 180 / 3.14159265f;
            angles.push_back(a < 0 ? a + 360 : a);
        }
        ASSERT_EQ(angles.size(), 6u);
        std::sort(angles.begin(), angles.end());
        for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 60, 0.05f);
        firsts.push_back(std::fmod(angles[0], 60.f));
        trap.Clear();
        Frames(2);
    }
    EXPECT_NE(firsts[0], firsts[1]) << "a random start each time";
}

}  // namespace
}  // namespace Halcyon::testing
