// The queen wasp's fight in the real "Game" scene of the first stage, with the stage's timeline
// paused (no waves, no other enemy) and the player unharmed unless a case needs the hurt. Its box
// fence is raised around the player as a fight raises it.

#include "game/bossfight/queen_wasp/queen_wasp_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/boss_arena.h"
#include "game/bossfight/queen_wasp/honey_mine_behavior.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Bossfight::HoneyMineBehavior;
using Bossfight::QueenWaspBehavior;
using engine::Vector2;

class QueenWaspTest : public StageRunTest {
protected:
    void SetUp() override {
        StageRunTest::SetUp();
        StartUnarmedRun(0, 0, 30);
        Director().Pause();
        StageController::EnemiesSpawner()->KillEveryEnemy();
        Untouchable(true);
    }
    static void Untouchable(bool on) { Player().GetComponent<engine::Collider2D>()->SetEnabled(!on); }
    static StageFieldManager& Field() { return *StageController::FieldManager(); }

    QueenWaspBehavior& Land(BossType type = BossType::QueenWasp, Vector2 offset = {0, 2}) {
        Vector2 at = Field().SpawnFence(type, offset);
        auto* boss = dynamic_cast<QueenWaspBehavior*>(StageController::EnemiesSpawner()->SpawnBoss(type, at));
        EXPECT_NE(boss, nullptr);
        return *boss;
    }
    // The end of a table's case: the boss goes without drops, dissolved before the next lands.
    void NextCase() {
        StageController::EnemiesSpawner()->KillEveryEnemy();
        Seconds(1);
    }
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        for (int i = 0; i < int(seconds / kFrame) && !condition(); ++i) Frames(1);
        return condition();
    }
    static Vector2 LineDirection(const QueenWaspBehavior& w) {
        return Vector2(w.chargeSprite->transform().up()).normalized();
    }
};

TEST_F(QueenWaspTest, EachQueenOfTheCatalogueFightsWithItsOwnLookAndSettings) {
    struct Seen {
        std::string sprite;
        float hp;
        int version, mines;
    };
    std::vector<Seen> seen;
    for (BossType type : {BossType::QueenWasp, BossType::QueenWasp_Strong, BossType::QueenWasp_Mutated}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        ASSERT_TRUE(Catalogues::BossClasses().Contains(type));
        QueenWaspBehavior& wasp = Land(type);
        EXPECT_TRUE(wasp.mineTemplate);
        ASSERT_NE(wasp.spriteRenderer.get(), nullptr);
        EXPECT_TRUE(wasp.spriteRenderer->sprite()) << "its art is in the atlas";
        ASSERT_NE(wasp.chargeSprite.get(), nullptr);
        EXPECT_TRUE(wasp.chargeSprite->sprite());
        EXPECT_FALSE(wasp.IsShowingLine());
        seen.push_back({std::string(wasp.spriteRenderer->sprite().name()), wasp.MaxHP(), wasp.version, wasp.minesPerWave});
        NextCase();
    }
    EXPECT_NE(seen[0].sprite, seen[1].sprite);
    EXPECT_NE(seen[1].sprite, seen[2].sprite);
    EXPECT_LT(seen[0].hp, seen[1].hp);
    EXPECT_LT(seen[1].hp, seen[2].hp);
    EXPECT_EQ(seen[0].version, 1);
    EXPECT_EQ(seen[1].version, 2);
    EXPECT_LT(seen[0].mines, seen[2].mines);
}

// Aiming, the line grows to its full length following the player; the dash then keeps the
// direction locked at the end of the aim even though the player sidesteps.
TEST_F(QueenWaspTest, TheAimingLineGrowsAndFollowsThenTheDashKeepsItsDirection) {
    QueenWaspBehavior& wasp = Land();
    wasp.followingPlayerDuration = 0.1f;
    ASSERT_TRUE(Until([&] { return wasp.IsShowingLine(); }, 5));
    float shortest = wasp.chargeSprite->size().y;
    Seconds(wasp.chargeWarningDuration / 2);
    ASSERT_TRUE(wasp.IsShowingLine());
    EXPECT_GT(wasp.chargeSprite->size().y, shortest);
    EXPECT_NEAR(wasp.chargeSprite->size().y, wasp.chargeSpriteDistance / 2, wasp.chargeSpriteDistance * 0.1f);
    Vector2 from(wasp.chargeSprite->transform().position());
    Vector2 toPlayer = (PlayerPosition() - from).normalized();
    EXPECT_GT(Vector2::Dot(LineDirection(wasp), toPlayer), 0.99f) << "it points at the player";
    float longest = 0;
    Vector2 locked;
    while (wasp.IsShowingLine()) {
        longest = std::max(longest, wasp.chargeSprite->size().y);
        locked = (PlayerPosition() - Vector2(wasp.chargeSprite->transform().position())).normalized();
        Frames(1);
    }
    EXPECT_NEAR(longest, wasp.chargeSpriteDistance, wasp.chargeSpriteDistance * 0.05f);
    ASSERT_TRUE(wasp.IsDashing());
    Vector2 start = wasp.Position();
    Player().transform().SetPosition(Player().transform().position() + engine::Vector3{3, 0, 0});  // a sidestep
    Seconds(0.2);
    Vector2 moved = wasp.Position() - start;
    ASSERT_GT(moved.magnitude(), 0.5f);
    EXPECT_GT(Vector2::Dot(moved.normalized(), locked), 0.98f) << "along the locked line";
}

// However far its dash would take it, the wasp stays inside the fence.
TEST_F(QueenWaspTest, ADashStopsAtTheFence) {
    QueenWaspBehavior& wasp = Land();
    wasp.followingPlayerDuration = 0.1f;
    wasp.chargeMovementDuration = 3;
    wasp.chargeMovementSpeed = 20;
    BossFenceBehavior& fence = *Field().Fence();
    bool dashed = false;
    for (int i = 0; i < int(12 / kFrame); ++i) {
        Frames(1);
        dashed |= wasp.IsDashing();
        EXPECT_TRUE(fence.ValidatePosition(wasp.Position(), {})) << wasp.Position().x << ", " << wasp.Position().y;
    }
    EXPECT_TRUE(dashed);
}

// Version 2: three dashes at minSpeed, then a third and two thirds of the way to the top speed;
// each ends just inside the arena's edge behind the player.
TEST_F(QueenWaspTest, RisingDashesSpeedUpAndEndJustInsideTheEdgeBehindThePlayer) {
    QueenWaspBehavior& wasp = Land(BossType::QueenWasp_Strong);
    wasp.followingPlayerDuration = 0.1f;
    wasp.chargesPerWave = 3;
    wasp.minSpeed = 2;
    wasp.chargeMovementSpeed = 11;
    std::vector<float> speeds;
    bool was = false;
    Vector2 lastEnd;  // one dash follows the other in the same frame: a new end is a new dash
    for (int i = 0; i < int(25 / kFrame) && speeds.size() < 3; ++i) {
        Frames(1);
        // The player keeps away from the following wasp (its untouchable body would let it sit on them).
        Vector2 away = PlayerPosition() - wasp.Position();
        if (!wasp.IsDashing() && away.magnitude() < 1.5f) {
            Vector2 to = -PlayerPosition();
            if (to.magnitude() < 0.5f) to = {1, 0};
            Player().transform().SetPosition({to.normalized().x, to.normalized().y, 0});
        }
        bool now = wasp.IsDashing() && wasp.IsMovingToCustomPoint();
        if (now && (!was || wasp.CustomPoint() != lastEnd)) {
            lastEnd = wasp.CustomPoint();
            speeds.push_back(wasp.Speed());
            Vector2 end = wasp.CustomPoint(), player = PlayerPosition();
            EXPECT_TRUE(Bossfight::BossArena::Accepts(end, wasp.fenceOffset));
            Vector2 beyond = end + (end - player).normalized() * 0.05f;
            EXPECT_FALSE(Bossfight::BossArena::Accepts(beyond, wasp.fenceOffset)) << "at the edge";
            EXPECT_GT(Vector2::Distance(end, wasp.Position()), Vector2::Distance(player, wasp.Position())) << "beyond the player";
        }
        was = now;
    }
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_FLOAT_EQ(speeds[0], 2);
    EXPECT_FLOAT_EQ(speeds[1], 5);
    EXPECT_FLOAT_EQ(speeds[2], 8);
    EXPECT_EQ(wasp.DashEnd(PlayerPosition(), PlayerPosition()), PlayerPosition()) << "on the player: nowhere to go";
}

// A landed mine bursts timeTillExplosion after the player first touches it, and hurts only a
// player still within its reach.
TEST_F(QueenWaspTest, AMineBurstsAfterItsFuseAndHurtsOnlyWithinItsReach) {
    Untouchable(false);
    engine::Prefab mineTemplate = Land().mineTemplate;
    NextCase();
    struct Case {
        const char* name;
        float stepAway;  // where the player stands when it bursts
        bool hurt;
    } cases[] = {{"stays", 0, true}, {"runs off", -2.5f, false}};
    Pool::PoolComponent<HoneyMineBehavior> pool(mineTemplate, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoneyMineBehavior& mine = *pool.GetEntity();
        int exploded = 0;
        auto sub = mine.onExploded.Subscribe([&](HoneyMineBehavior&) { ++exploded; });
        Vector2 at = PlayerPosition() + Vector2{0.5f, 0};
        mine.Damage = 6;
        mine.Spawn(at + Vector2{-1, 0}, {1, 0}, at);
        Seconds(0.6);
        ASSERT_TRUE(mine.IsLanded());
        EXPECT_LT(Vector2::Distance(Vector2(mine.transform().position()), at), 0.01f);
        float hp = Player().HP();
        Player().transform().SetPosition({at.x, at.y, 0});
        Seconds(0.1);
        ASSERT_TRUE(mine.IsShaking());
        Player().transform().SetPosition({at.x + c.stepAway, at.y, 0});
        Seconds(mine.timeTillExplosion - 0.2);
        EXPECT_FLOAT_EQ(Player().HP(), hp) << "not yet";
        Seconds(0.2);
        EXPECT_NEAR(Player().HP(), c.hurt ? hp - 6 * Player().DamageReductionMultiplier() : hp, 1e-3f);
        EXPECT_EQ(exploded, 0);
        Seconds(5.1);
        EXPECT_EQ(exploded, 1);
        EXPECT_FALSE(mine.gameObject().activeSelf());
        Player().transform().SetPosition({at.x - 0.5f, at.y, 0});
    }
}

// Death takes away every mine thrown, burst or still lying, and the line.
TEST_F(QueenWaspTest, KillingTheQueenRemovesEveryMineAndHidesTheLine) {
    QueenWaspBehavior& wasp = Land();
    wasp.followingPlayerDuration = 0.2f;
    ASSERT_TRUE(Until([&] { return int(wasp.ActiveMines().size()) >= wasp.minesPerWave; }, 30));
    ASSERT_TRUE(Until([&] { return wasp.IsShowingLine(); }, 10));
    std::vector<engine::Ref<HoneyMineBehavior>> mines(wasp.ActiveMines().begin(), wasp.ActiveMines().end());
    wasp.TakeDamage(wasp.HP());
    EXPECT_FALSE(wasp.IsShowingLine());
    EXPECT_TRUE(wasp.ActiveMines().empty());
    for (const auto& m : mines) EXPECT_FALSE(m->gameObject().activeSelf());
}

}  // namespace
}  // namespace Halcyon::testing
