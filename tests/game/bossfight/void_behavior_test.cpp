// The void's fight in the real "Game" scene of the first stage, with the stage's timeline paused
// (no waves, no other enemy) and the player unharmed unless a case needs the hurt, so that only
// the void acts. Its ring fence is raised around the player as a fight raises it.

#include "game/bossfight/void/void_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/bossfight/void/void_black_hole_behavior.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/foundation/pool/pool_component.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Bossfight::SimpleEnemyProjectileBehavior;
using Bossfight::VoidBehavior;
using Bossfight::VoidBlackHoleBehavior;
using engine::Vector2;

class VoidTest : public StageRunTest {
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

    VoidBehavior& Land(BossType type = BossType::Void, Vector2 offset = {0, 2}) {
        Vector2 at = Field().SpawnFence(type, offset);
        auto* boss = dynamic_cast<VoidBehavior*>(StageController::EnemiesSpawner()->SpawnBoss(type, at));
        EXPECT_NE(boss, nullptr);
        return *boss;
    }
    // The end of a table's case: the void and its shades go without drops (gems picked up would
    // bring a level-up whose choice freezes the next case's clock), dissolved before the next lands.
    void NextCase() {
        StageController::EnemiesSpawner()->KillEveryEnemy();
        Seconds(1);
    }
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        for (int i = 0; i < int(seconds / kFrame) && !condition(); ++i) Frames(1);
        return condition();
    }
    static bool Touch(const engine::Rect& a, const engine::Rect& b) {
        return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
    }
    static bool Holds(const engine::Rect& r, Vector2 p) {
        return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
    }
};

TEST_F(VoidTest, EachVoidOfTheCatalogueFightsWithItsOwnLookAndSettings) {
    struct Seen {
        std::string sprite;
        float hp, holeDamage;
        int holes;
        size_t kinds;
    };
    std::vector<Seen> seen;
    for (BossType type : {BossType::Void, BossType::Void_Strong, BossType::Void_Mutated}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        ASSERT_TRUE(Catalogues::BossClasses().Contains(type));
        VoidBehavior& boss = Land(type);
        EXPECT_TRUE(boss.blackHoleTemplate);
        EXPECT_TRUE(boss.projectileTemplate);
        ASSERT_NE(boss.spriteRenderer.get(), nullptr);
        EXPECT_TRUE(boss.spriteRenderer->sprite()) << "its art is in the atlas";
        seen.push_back({std::string(boss.spriteRenderer->sprite().name()), boss.MaxHP(), boss.blackHoleDamage,
                        boss.blackHoleAmount, boss.spawnedEnemyTypes.size()});
        NextCase();
    }
    EXPECT_NE(seen[0].sprite, seen[1].sprite);
    EXPECT_NE(seen[1].sprite, seen[2].sprite);
    EXPECT_LT(seen[0].hp, seen[1].hp);
    EXPECT_LT(seen[1].hp, seen[2].hp);
    EXPECT_LT(seen[0].holeDamage, seen[2].holeDamage);
    EXPECT_LT(seen[0].holes, seen[1].holes);
    EXPECT_GT(seen[2].kinds, seen[0].kinds) << "the mutated void also summons mutated shades";
}

// Over several cycles and every variant: the holes of a cycle never touch one another and never
// cover the void or the player when they open.
TEST_F(VoidTest, HolesNeverOverlapNorCoverTheVoidOrThePlayerWhenTheyOpen) {
    for (BossType type : {BossType::Void, BossType::Void_Strong, BossType::Void_Mutated}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        VoidBehavior& boss = Land(type);
        boss.timeBetweenShadeSpawn = 0.2f;  // short cycles: more of them
        int cycles = 0;
        while (cycles < 3) {
            ASSERT_TRUE(Until([&] { return boss.IsHolesActive; }, 30));
            const auto& holes = boss.BlackHoles();
            ASSERT_FALSE(holes.empty());
            EXPECT_LE(int(holes.size()), boss.blackHoleAmount);
            for (size_t i = 0; i < holes.size(); ++i) {
                engine::Rect area = holes[i]->Area();
                EXPECT_GT(area.width, 0.5f);
                EXPECT_FALSE(Holds(area, boss.Position()));
                EXPECT_FALSE(Holds(area, PlayerPosition()));
                EXPECT_TRUE(Field().Fence()->ValidatePosition(Vector2(holes[i]->transform().position()), {}));
                for (size_t j = i + 1; j < holes.size(); ++j) EXPECT_FALSE(Touch(area, holes[j]->Area())) << i << " and " << j;
            }
            ASSERT_TRUE(Until([&] { return !boss.IsHolesActive; }, 30));
            ++cycles;
        }
        NextCase();
    }
}

// Standing in a hole hurts every full second from the moment of entry: 3.5 s are three hits;
// stepping out and back in starts the wait again.
TEST_F(VoidTest, AHoleHurtsThePlayerStandingInItEverySecondFromTheirEntry) {
    Untouchable(false);
    engine::Prefab holeTemplate = Land().blackHoleTemplate;
    StageController::EnemiesSpawner()->KillEveryEnemy();  // the void and its holes gone: this hole alone
    Frames(2);
    Pool::PoolComponent<VoidBlackHoleBehavior> pool(holeTemplate, 1);
    VoidBlackHoleBehavior& hole = *pool.GetEntity();
    Vector2 outside = PlayerPosition(), inside = outside + Vector2{2.5f, 0};
    hole.transform().SetPosition({inside.x, inside.y, 0});
    hole.Damage = 4;
    hole.Open();
    float hit = hole.Damage * Player().DamageReductionMultiplier();
    struct Step {
        Vector2 at;
        double seconds;
        int hits;  // counted since the start
    };
    Frames(2);
    float start = Player().HP();
    const Step steps[] = {{inside, 0.9, 0}, {inside, 0.2, 1}, {inside, 2.4, 3}, {outside, 0.6, 3},
                          {inside, 0.8, 3}, {inside, 0.3, 4}};
    for (const Step& s : steps) {
        Player().transform().SetPosition({s.at.x, s.at.y, 0});
        Seconds(s.seconds);
        EXPECT_NEAR(Player().HP(), start - hit * float(s.hits), 1e-3f) << "after " << s.seconds << " s more";
    }
    hole.Hide();
    Seconds(0.6);
    EXPECT_FALSE(hole.gameObject().activeSelf()) << "closed, it goes back to its pool";
    float hp = Player().HP();
    Seconds(1.2);
    EXPECT_FLOAT_EQ(Player().HP(), hp) << "a closed hole hurts nobody";
}

// The jump lands outside every open hole; with every spot of the arena inside a hole the void
// stays where it is for that turn.
TEST_F(VoidTest, TheTeleportNeverLandsInAnOpenHole) {
    struct Case {
        const char* name;
        bool holeEverywhere;
    } cases[] = {{"free spots", false}, {"no free spot", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoidBehavior& boss = Land();
        boss.timeBetweenShadeSpawn = 3;  // the holes stay open past the jump
        ASSERT_TRUE(Until([&] { return boss.IsHolesActive; })) << boss.IsAlive() << " " << boss.BlackHoles().size();
        if (c.holeEverywhere) boss.BlackHoles().front()->transform().SetLocalScale({200, 200, 1});
        Vector2 before = boss.Position();
        bool jumped = false;
        for (int i = 0; i < int(5.5 / kFrame); ++i) {
            Frames(1);
            if (boss.IsTeleporting() && !jumped) {
                jumped = true;
                EXPECT_FALSE(boss.InAnyHole(boss.TeleportDestination()));
                EXPECT_TRUE(Field().Fence()->ValidatePosition(boss.TeleportDestination(), {}));
            }
        }
        EXPECT_EQ(jumped, !c.holeEverywhere);
        if (c.holeEverywhere) EXPECT_LT(Vector2::Distance(boss.Position(), before), 0.1f) << "only nudged, never moved";
        else EXPECT_NE(boss.Position(), before);
        NextCase();
    }
}

// Four seconds after the jump, with the holes open, the void charges: three rounds 0.6 s apart in
// which every open hole glows and fires its ring, the holes' closing waiting for the charge.
TEST_F(VoidTest, ChargingHolesFireRingsOfProjectilesEvenlyTurned) {
    VoidBehavior& boss = Land();
    boss.timeBetweenShadeSpawn = 3;
    ASSERT_TRUE(Until([&] { return boss.IsCharging; }, 12));
    EXPECT_TRUE(boss.animator->GetBool("Is Charging"));
    EXPECT_TRUE(boss.IsHolesActive);
    VoidBlackHoleBehavior& hole = *boss.BlackHoles().front();
    ASSERT_TRUE(Until([&] { return !hole.Projectiles().empty(); }, 1));
    auto ring = hole.Projectiles();
    ASSERT_EQ(int(ring.size()), hole.projectileWaves);
    float step = 360.0f / float(hole.projectilePerWave);
    for (size_t i = 0; i < ring.size(); ++i) {
        Vector2 dir = Vector2(ring[i]->direction()).normalized();
        Vector2 expected = Vector2::Rotate({0, 1}, step * float(i));
        EXPECT_NEAR(Vector2::Dot(dir, expected), 1, 1e-4f) << "shot " << i;
        EXPECT_GT(ring[i]->Damage, 0);
    }
    int rounds = 1;
    size_t last = ring.size();
    while (boss.IsCharging) {
        Frames(1);
        if (hole.Projectiles().size() > last) ++rounds;
        last = hole.Projectiles().size();
    }
    EXPECT_EQ(rounds, VoidBehavior::kCharges);
    EXPECT_FALSE(boss.animator->GetBool("Is Charging"));
    boss.Kill();
}

// Shades come out of the holes, one per cycle's hole; a shade refused at the spawner's cap is
// not kept, and a dead shade is forgotten.
TEST_F(VoidTest, ShadesComeOutOfTheHolesAndOnlyLiveOnesAreKept) {
    struct Case {
        const char* name;
        bool capped;
    } cases[] = {{"at the cap", true}, {"room", false}};  // the killed shade's gem may level up: last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& spawner = *StageController::EnemiesSpawner();
        spawner.enemiesCap = c.capped ? 0 : 500;
        VoidBehavior& boss = Land();
        boss.timeBetweenShadeSpawn = 0.5f;
        ASSERT_TRUE(Until([&] { return boss.IsHolesActive; }));
        if (c.capped) {
            Seconds(0.5 * boss.blackHoleAmount + 0.1);
            EXPECT_TRUE(boss.Shades().empty());
        } else {
            ASSERT_TRUE(Until([&] { return !boss.Shades().empty(); }, 1));
            Vector2 first(boss.Shades().front()->Position());
            bool atAHole = false;
            for (const auto& h : boss.BlackHoles()) atAHole |= Vector2::Distance(first, Vector2(h->transform().position())) < 0.2f;
            EXPECT_TRUE(atAHole) << "the first out of the first hole";
            Seconds(0.5 * boss.blackHoleAmount);
            ASSERT_EQ(int(boss.Shades().size()), boss.blackHoleAmount);
            boss.Shades().front()->Kill();
            EXPECT_EQ(int(boss.Shades().size()), boss.blackHoleAmount - 1);
        }
        NextCase();
        spawner.enemiesCap = 500;
    }
}

// Death mid-charge: no hole, no projectile in flight and no shade outlives the void; the shades
// it takes with it are counted as kills.
TEST_F(VoidTest, KillingTheVoidMidChargeLeavesNoHoleShotOrShadeBehind) {
    VoidBehavior& boss = Land();
    boss.timeBetweenShadeSpawn = 2.5f;
    ASSERT_TRUE(Until([&] { return boss.IsCharging && !boss.BlackHoles().front()->Projectiles().empty(); }, 15));
    std::vector<engine::Ref<VoidBlackHoleBehavior>> holes(boss.BlackHoles().begin(), boss.BlackHoles().end());
    std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> shots;
    for (const auto& h : holes)
        for (const auto& s : h->Projectiles()) shots.push_back(s);
    std::vector<engine::Ref<Enemy::EnemyBehavior>> shades(boss.Shades().begin(), boss.Shades().end());
    ASSERT_FALSE(shades.empty());
    int killed = StageController::EnemiesSpawner()->EnemiesDiedCounter();
    boss.TakeDamage(boss.HP());
    EXPECT_TRUE(boss.BlackHoles().empty());
    EXPECT_TRUE(boss.Shades().empty());
    for (const auto& h : holes) EXPECT_FALSE(h->gameObject().activeSelf());
    for (const auto& s : shots) EXPECT_FALSE(s->IsActive());
    for (const auto& s : shades) EXPECT_FALSE(s->IsAlive());
    EXPECT_GE(StageController::EnemiesSpawner()->EnemiesDiedCounter(), killed + int(shades.size()));
    Seconds(1.5);
    for (const auto& h : holes) EXPECT_TRUE(!h || !h->gameObject().activeSelf()) << "no hole opens after";
}

}  // namespace
}  // namespace Halcyon::testing
