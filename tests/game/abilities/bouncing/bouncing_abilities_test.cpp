// The ice shard and its silver stakes, the rolling stone and its mace ball: what they launch,
// that it stays inside the view, when it goes, and what a level change does to it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/abilities/bouncing/ice_shard_ability.h"
#include "game/abilities/bouncing/ice_shard_projectile_behavior.h"
#include "game/abilities/bouncing/mace_ball_ability.h"
#include "game/abilities/bouncing/rolling_stone_ability.h"
#include "game/abilities/bouncing/silver_stakes_ability.h"
#include "game/world/camera_manager.h"
#include "tests/game/abilities/active_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;
using Abilities::BoulderProjectileBehavior;
using Abilities::IceShardAbilityBehavior;
using Abilities::IceShardProjectileBehavior;
using Abilities::SilverStakesAbilityBehavior;
using engine::Vector2;
using Shards = std::vector<engine::Ref<IceShardProjectileBehavior>>;

std::string ShardLevel(float cooldown, float speed, float damage, float size, int count, float lifetime) {
    return R"({"abilityCooldown": )" + std::to_string(cooldown) + R"(, "projectileSpeed": )" + std::to_string(speed) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "projectileSize": )" + std::to_string(size) +
           R"(, "projectilesCount": )" + std::to_string(count) + R"(, "projectileLifetime": )" + std::to_string(lifetime) + "}";
}
std::string StakeLevel(float speed, float damage, float size, int count) {
    return R"({"projectileSpeed": )" + std::to_string(speed) + R"(, "damage": )" + std::to_string(damage) +
           R"(, "projectileSize": )" + std::to_string(size) + R"(, "projectilesCount": )" + std::to_string(count) + "}";
}
std::string BoulderLevel(float speed, float angularSpeed, float damage, float size) {
    return R"({"speed": )" + std::to_string(speed) + R"(, "angularSpeed": )" + std::to_string(angularSpeed) +
           R"(, "damage": )" + std::to_string(damage) + R"(, "size": )" + std::to_string(size) + "}";
}

int InPlay(const Shards& shards) {
    int n = 0;
    for (const auto& s : shards) n += s && s->gameObject().activeSelf();
    return n;
}

class BouncingTest : public ActiveAbilityTest {
protected:
    // Inside the view, give or take `slack` units for what pokes out of the bounds tested.
    static bool InView(Vector2 p, float slack) {
        return p.x >= CameraManager::LeftBound() - slack && p.x <= CameraManager::RightBound() + slack &&
               p.y >= CameraManager::BottomBound() - slack && p.y <= CameraManager::TopBound() + slack;
    }
};

// A volley: projectilesCount shards from the player's centre in directions of unit length, each
// at the level's size x the player's factor, damage and speed.
TEST_F(BouncingTest, AVolleyLeavesThePlayersCentreWithTheLevelsShardsAndThePlayersSize) {
    player_->RecalculateSizeMultiplier(1.5f);
    auto& ability = Create<IceShardAbilityBehavior>(Active(AbilityType::IceShard, Levels(ShardLevel(5, 6, 0.7f, 1.2f, 4, 3))));
    ASSERT_EQ(ability.projectiles().size(), 4u) << "at once";
    std::vector<Vector2> directions;
    for (const auto& s : ability.projectiles()) {
        EXPECT_NEAR(Distance(Vector2(s->transform().position()), Centre()), 0, 1e-4f);
        EXPECT_NEAR(Vector2(s->Direction.x, s->Direction.y).magnitude(), 1, 1e-4f);
        EXPECT_FLOAT_EQ(s->transform().localScale().x, 1.2f * 1.5f);
        EXPECT_FLOAT_EQ(s->DamageMultiplier, 0.7f);
        EXPECT_FLOAT_EQ(s->Speed, 6);
        EXPECT_FALSE(s->KickBack);
        directions.emplace_back(s->Direction.x, s->Direction.y);
    }
    EXPECT_NE(directions[0], directions[1]) << "random directions";
    Frames(1);
    const auto& shard = ability.projectiles()[0];
    Vector2 up = shard->transform().up();
    EXPECT_NEAR(up.x, shard->Direction.x, 1e-4f) << "turned along its flight";
    EXPECT_NEAR(up.y, shard->Direction.y, 1e-4f);
}

// Volleys overlap when the lifetime outlasts the cooldown; each goes on its own timer,
// projectileLifetime x the duration factor after its launch (2 x 1.5 = 3 s).
TEST_F(BouncingTest, AVolleyVanishesTogetherItsLifetimeAfterLaunchWhileLaterVolleysFlyOn) {
    player_->RecalculateDurationMultiplier(1.5f);
    auto& ability = Create<IceShardAbilityBehavior>(Active(AbilityType::IceShard, Levels(ShardLevel(1, 5, 1, 1, 2, 2))));
    Shards first = ability.projectiles();
    Seconds(1.05);
    ASSERT_EQ(ability.projectiles().size(), 4u);
    Shards second(ability.projectiles().begin() + 2, ability.projectiles().end());
    Seconds(1.9);  // 2.95 s
    EXPECT_EQ(InPlay(first), 2);
    EXPECT_EQ(ability.projectiles().size(), 6u) << "three volleys in the air";
    Seconds(0.1);  // 3.05 s: the first volley's end, just after the fourth launched
    EXPECT_EQ(InPlay(first), 0) << "both of the first volley at once";
    EXPECT_EQ(InPlay(second), 2);
    EXPECT_EQ(ability.projectiles().size(), 6u);
    Seconds(1);
    EXPECT_EQ(InPlay(second), 0);
    EXPECT_EQ(ability.VolleysLaunched(), 5);
}

// An upgrade takes every shard back and launches at once; the timers of the volleys it took
// back are stopped, so the old timer never switches off the shards the pool hands out again.
TEST_F(BouncingTest, AnUpgradeRelaunchesAtOnceAndNoOldTimerEndsTheNewShards) {
    const Abilities::AbilityData& record = Active(AbilityType::IceShard, Levels(ShardLevel(10, 4, 1, 1, 3, 2), 2));
    auto& ability = Create<IceShardAbilityBehavior>(record);
    Seconds(1);
    record.Upgrade(1);
    EXPECT_EQ(ability.VolleysLaunched(), 2);
    ASSERT_EQ(ability.projectiles().size(), 3u);
    Shards fresh = ability.projectiles();
    EXPECT_EQ(InPlay(fresh), 3);
    Seconds(1.5);  // 2.5 s: past the end the first volley had
    EXPECT_EQ(InPlay(fresh), 3) << "the new volley has its own 2 s";
    Seconds(0.55);
    EXPECT_EQ(InPlay(fresh), 0);
}

// Shards and boulders bounce inside the view however long they fly; the shard's bounds start
// at its centre (its tip may cross the left and bottom edges by its length).
TEST_F(BouncingTest, ShardsAndBouldersStayInsideTheViewForAsLongAsTheyFly) {
    auto& shards = Create<IceShardAbilityBehavior>(Active(AbilityType::IceShard, Levels(ShardLevel(1, 9, 1, 1, 3, 30))));
    auto& stone = Create<Abilities::RollingStoneAbilityBehavior>(Active(AbilityType::RollingStone, Levels(BoulderLevel(7, 180, 1, 1))));
    ASSERT_TRUE(stone.boulder());
    for (int frame = 0; frame < 1000; ++frame) {
        Frames(1);
        for (const auto& s : shards.projectiles()) ASSERT_TRUE(InView(Vector2(s->transform().position()), 0.6f)) << frame;
        ASSERT_TRUE(InView(Vector2(stone.boulder()->transform().position()), 0.05f)) << frame;
    }
}

TEST_F(BouncingTest, SilverStakesLaunchOnceAndStayAnUpgradeRearmsThemAndAddsTheNewOnes) {
    const Abilities::AbilityData& record =
        Active(AbilityType::SilverStakes, "[" + StakeLevel(5, 1, 1, 3) + ", " + StakeLevel(7, 2, 1.5f, 5) + "]");
    auto& stakes = Create<SilverStakesAbilityBehavior>(record);
    ASSERT_EQ(stakes.projectiles().size(), 3u);
    Shards launched = stakes.projectiles();
    Seconds(30);
    EXPECT_EQ(stakes.projectiles().size(), 3u) << "no loop, no lifetime";
    EXPECT_EQ(InPlay(launched), 3);
    std::vector<Vector2> where;
    for (const auto& s : launched) where.emplace_back(s->transform().position());
    record.Upgrade(1);
    ASSERT_EQ(stakes.projectiles().size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stakes.projectiles()[i].get(), launched[i].get()) << "the same stakes";
        EXPECT_EQ(Vector2(launched[i]->transform().position()), where[i]) << "where they flew";
        EXPECT_FLOAT_EQ(launched[i]->DamageMultiplier, 2);
        EXPECT_FLOAT_EQ(launched[i]->Speed, 7);
        EXPECT_FLOAT_EQ(launched[i]->transform().localScale().x, 1.5f);
    }
    for (size_t i = 3; i < 5; ++i) EXPECT_NEAR(Distance(Vector2(stakes.projectiles()[i]->transform().position()), Centre()), 0, 1e-4f);
    stakes.Clear();
    Frames(1);
    EXPECT_EQ(InPlay(launched), 0);
}

// The boulder: one child of the ability's object, off at 45 degrees up and right from the
// player's centre; an upgrade changes its size, damage and speed at once without moving it.
struct BoulderCase {
    const char* what;
    AbilityType type;
};
void PrintTo(const BoulderCase& c, std::ostream* out) { *out << c.what; }
class BoulderTest : public BouncingTest, public ::testing::WithParamInterface<BoulderCase> {
protected:
    BoulderProjectileBehavior* Boulder(Abilities::IAbilityBehavior& ability) {
        if (auto* stone = dynamic_cast<Abilities::RollingStoneAbilityBehavior*>(&ability)) return stone->boulder();
        return dynamic_cast<Abilities::MaceBallAbilityBehavior&>(ability).boulder();
    }
};

TEST_P(BoulderTest, AnUpgradeResizesAndRepowersTheBoulderWhereItRolls) {
    const Abilities::AbilityData& record =
        Active(GetParam().type, "[" + BoulderLevel(2, 90, 1, 0.8f) + ", " + BoulderLevel(3, 180, 2.5f, 1.2f) + "]");
    engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(record, 0);
    ASSERT_TRUE(ability);
    BoulderProjectileBehavior* boulder = Boulder(*ability);
    ASSERT_TRUE(boulder);
    EXPECT_EQ(boulder->transform().parent(), &ability->transform());
    EXPECT_NEAR(Distance(Vector2(boulder->transform().position()), Centre()), 0, 1e-4f);
    float half = std::sqrt(0.5f);
    EXPECT_NEAR(boulder->Direction.x, half, 1e-5f);
    EXPECT_NEAR(boulder->Direction.y, half, 1e-5f);
    EXPECT_TRUE(boulder->KickBack);
    Seconds(0.5);
    Vector2 at(boulder->transform().position());
    EXPECT_NEAR(Distance(at, Centre()), 1, 0.03f) << "2 units a second";
    record.Upgrade(1);
    EXPECT_EQ(Vector2(boulder->transform().position()), at) << "not moved";
    EXPECT_FLOAT_EQ(boulder->Size, 1.2f);
    EXPECT_FLOAT_EQ(boulder->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(boulder->DamageMultiplier, 2.5f);
    EXPECT_FLOAT_EQ(boulder->Speed, 3);
    EXPECT_FLOAT_EQ(boulder->AngularSpeed, 180);
    engine::Ref<engine::GameObject> object = &boulder->gameObject();
    ability->Clear();
    Frames(1);
    EXPECT_FALSE(object) << "the boulder goes with the ability";
}

INSTANTIATE_TEST_SUITE_P(Boulders, BoulderTest,
                         ::testing::Values(BoulderCase{"RollingStone", AbilityType::RollingStone},
                                           BoulderCase{"MaceBall", AbilityType::MaceBall}),
                         [](const auto& info) { return std::string(info.param.what); });

// It rolls clockwise while heading right and counter-clockwise while heading left, by
// angularSpeed x the projectile speed factor; its scale follows the player's size factor each
// frame, while its bounds keep the side Size.
TEST_F(BouncingTest, TheBoulderRollsTheWayItHeadsAndGrowsWithThePlayersSize) {
    player_->RecalculateProjectileSpeedMultiplier(2);
    auto& stone = Create<Abilities::RollingStoneAbilityBehavior>(Active(AbilityType::RollingStone, Levels(BoulderLevel(0.5f, 90, 1, 1))));
    BoulderProjectileBehavior& boulder = *stone.boulder();
    engine::Transform& look = *boulder.boulderTransform;
    float before = look.localRotation();
    Seconds(0.5);
    EXPECT_NEAR(look.localRotation() - before, -90, 0.5f) << "clockwise heading right, 90 x 2 degrees a second";
    boulder.Direction.x = -boulder.Direction.x;
    before = look.localRotation();
    Seconds(0.5);
    EXPECT_NEAR(look.localRotation() - before, 90, 0.5f);
    player_->RecalculateSizeMultiplier(1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(boulder.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(boulder.GetBounds().width, 1) << "the bounds without the player's factor";
}

}  // namespace
}  // namespace Halcyon::testing
