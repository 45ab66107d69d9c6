// The mega slime's fight in the real "Game" scene of the first stage, with the stage's timeline
// paused (no waves, no other enemy) and the player unharmed unless a case says otherwise, so that
// only the slime acts. Its ring fence is raised around the player as a fight raises it.

#include "game/bossfight/mega_slime/mega_slime_behavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/mega_slime/mega_slime_sword_behavior.h"
#include "game/bossfight/mega_slime/mega_slime_templates.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/camera_manager.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Bossfight::EnemyMegaSlimeBehavior;
using Bossfight::EnemyMegaSlimeProjectileBehavior;
using Bossfight::WarningCircleBehavior;
using engine::Vector2;

class MegaSlimeTest : public StageRunTest {
protected:
    void SetUp() override {
        StageRunTest::SetUp();
        StartUnarmedRun(0, 0, 30);
        Director().Pause();
        Spawner().KillEveryEnemy();
        Untouchable(true);
    }
    static void Untouchable(bool on) { Player().GetComponent<engine::Collider2D>()->SetEnabled(!on); }
    static StageFieldManager& Field() { return *StageController::FieldManager(); }
    static Enemy::EnemiesSpawner& Spawner() { return *StageController::EnemiesSpawner(); }

    // The slime of that type landed in its fence; with `quiet` its fight is stopped at once (it
    // stands and does nothing) so a case can drive one attack at a time.
    EnemyMegaSlimeBehavior& Land(BossType type, bool quiet = false) {
        Vector2 at = Field().SpawnFence(type, {0, 1.5f});
        auto* slime = dynamic_cast<EnemyMegaSlimeBehavior*>(Spawner().SpawnBoss(type, at));
        EXPECT_NE(slime, nullptr);
        if (quiet) {
            slime->swordsWavesCount = 0;
            slime->spawningWavesCount = 0;
            slime->movingDuration = 1000;
        }
        return *slime;
    }
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        for (int i = 0; i < int(seconds / kFrame) && !condition(); ++i) Frames(1);
        return condition();
    }
    static int LiveEnemies() { return Spawner().AliveCount(); }
};

// --- the three variants --------------------------------------------------------------------------

TEST_F(MegaSlimeTest, EachMegaSlimeOfTheCatalogueFightsWithItsOwnLookAndSettings) {
    struct Seen {
        std::string sprite;
        float hp, swordDamage;
        size_t swords, kinds;
    };
    std::vector<Seen> seen;
    for (BossType type : {BossType::MegaSlime, BossType::MegaSlime_Strong, BossType::MegaSlime_Mutated}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        ASSERT_TRUE(Catalogues::BossClasses().Contains(type));
        EnemyMegaSlimeBehavior& slime = Land(type, true);
        ASSERT_NE(slime.spriteRenderer.get(), nullptr);
        EXPECT_TRUE(slime.spriteRenderer->sprite()) << "its art is in the atlas";
        EXPECT_TRUE(slime.swordTemplate);
        seen.push_back({std::string(slime.spriteRenderer->sprite().name()), slime.MaxHP(), slime.swordDamage,
                        slime.swordSpawnPoints.size(), slime.spawnedEnemyTypes.size()});
        slime.Kill();
        Field().RemoveFence();
        Frames(1);
    }
    EXPECT_NE(seen[0].sprite, seen[1].sprite);
    EXPECT_NE(seen[1].sprite, seen[2].sprite);
    EXPECT_LT(seen[0].hp, seen[1].hp);
    EXPECT_LT(seen[1].hp, seen[2].hp);
    EXPECT_LT(seen[0].swordDamage, seen[2].swordDamage);
    EXPECT_EQ(seen[0].swords, 3u);
    EXPECT_LT(seen[0].swords, seen[1].swords) << "more swords on its back";
    EXPECT_LT(seen[1].swords, seen[2].swords);
    EXPECT_LT(seen[0].kinds, seen[2].kinds);
}

// --- the swords ----------------------------------------------------------------------------------

// Three points and three charges: nine swords a phase, in three throws a second apart, each
// sword 0.2 s after the one before it in its throw.
TEST_F(MegaSlimeTest, ThreeChargesOfThreeSwordsThrowNineEachAFifthOfASecondAfterTheLast) {
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime);
    ASSERT_EQ(slime.swordSpawnPoints.size(), 3u);
    ASSERT_EQ(slime.swordsWavesCount, 3);
    std::vector<double> thrown;
    std::set<const EnemyMegaSlimeProjectileBehavior*> before;
    for (double t = 0; t < 3.5; t += kFrame) {
        Frames(1);
        std::set<const EnemyMegaSlimeProjectileBehavior*> now;
        for (const auto& s : slime.Swords()) now.insert(s.get());
        for (const auto* s : now)
            if (!before.contains(s)) thrown.push_back(t);
        before = now;
    }
    ASSERT_EQ(thrown.size(), 9u);
    const double slack = 1.5 * kFrame;
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        size_t charge = i / 3, k = i % 3;
        if (k > 0) EXPECT_NEAR(thrown[i] - thrown[i - 1], EnemyMegaSlimeBehavior::kBetweenSwords, slack);
        if (charge > 0 && k == 0) EXPECT_NEAR(thrown[i] - thrown[i - 3], slime.durationBetweenSwordWaves, slack);
    }
}

class SwordTest : public MegaSlimeTest {
protected:
    EnemyMegaSlimeProjectileBehavior& Throw(Vector2 from) {
        pool_ = std::make_unique<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>>(
            Catalogues::Get().templates.Get(Bossfight::kMegaSlimeSwordTemplate), 1);
        EnemyMegaSlimeProjectileBehavior& sword = *pool_->GetEntity();
        sword.Damage = 9;
        sword.onFinished = [this](EnemyMegaSlimeProjectileBehavior&) { ++finished_; };
        sword.Init(from, {});
        return sword;
    }
    void TearDown() override {
        pool_.reset();
        MegaSlimeTest::TearDown();
    }
    int finished_ = 0;
    std::unique_ptr<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>> pool_;
};

// Up out of the view, harmless; a mark trails the player for 2 s; the fall; a 0.3 s bite;
// back in the pool 2 s after the fall began.
TEST_F(SwordTest, ASwordRisesOutOfViewMarksThePlayerFallsBitesBrieflyAndGoes) {
    EnemyMegaSlimeProjectileBehavior& sword = Throw(PlayerPosition() + Vector2{1, 0});
    EXPECT_FALSE(sword.IsHurting());
    Seconds(0.35);
    EXPECT_GT(sword.transform().position().y, CameraManager::TopBound()) << "thrown out of the view";
    ASSERT_NE(sword.Circle(), nullptr);
    EXPECT_TRUE(sword.Circle()->IsFollowing());
    engine::Ref<WarningCircleBehavior> circle(*sword.Circle());
    Seconds(2.0);
    EXPECT_FALSE(circle->IsFollowing()) << "the mark stops";
    EXPECT_FALSE(sword.IsHurting()) << "still falling";
    ASSERT_TRUE(Until([&] { return sword.IsHurting(); }, 1));
    EXPECT_NEAR(Vector2::Distance(Vector2(sword.transform().position()), Vector2(circle->transform().position())), 0, 1e-3f);
    EXPECT_FALSE(circle->gameObject().activeSelf()) << "the mark is taken away as it lands";
    double landed = engine::Time::time();
    ASSERT_TRUE(Until([&] { return !sword.IsHurting(); }, 1));
    EXPECT_NEAR(engine::Time::time() - landed, EnemyMegaSlimeProjectileBehavior::kHurtWindow, 2 * kFrame);
    EXPECT_TRUE(sword.gameObject().activeSelf());
    EXPECT_TRUE(Until([&] { return !sword.gameObject().activeSelf(); }, 2.5));
    EXPECT_EQ(finished_, 1);
}

// Standing still the player is struck; walking steadily it stays ahead of the trailing mark.
TEST_F(SwordTest, ASwordStrikesAPlayerStandingStillButNotOneWhoKeepsMoving) {
    struct Case {
        const char* name;
        float speed;  // units per second along x
        bool hit;
    } cases[] = {{"standing", 0, true}, {"walking", 2.5f, false}};
    Untouchable(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field().RemoveFence();
        Vector2 start = PlayerPosition();
        float hp = Player().HP();
        EnemyMegaSlimeProjectileBehavior& sword = Throw(start + Vector2{0, 2});
        for (double t = 0; t < 3.2; t += kFrame) {
            Vector2 at = start + Vector2{float(t) * c.speed, 0};
            Player().transform().SetPosition({at.x, at.y, 0});
            Frames(1);
        }
        EXPECT_EQ(Player().HP() < hp, c.hit);
        Player().Heal(Player().MaxHP());
        sword.Clear();
        Frames(1);
    }
}

TEST_F(MegaSlimeTest, KillingTheSlimeWhileSwordsFallRemovesThemAndTheirMarksAtOnce) {
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime);
    ASSERT_TRUE(Until([&] {
        int marked = 0;
        for (const auto& s : slime.Swords()) marked += s->Circle() != nullptr;
        return marked >= 3;
    }, 5));
    std::vector<engine::Ref<EnemyMegaSlimeProjectileBehavior>> swords = slime.Swords();
    std::vector<engine::Ref<WarningCircleBehavior>> circles;
    for (const auto& s : swords)
        if (s->Circle()) circles.emplace_back(*s->Circle());
    slime.Kill();
    EXPECT_TRUE(slime.Swords().empty());
    for (const auto& s : swords) EXPECT_FALSE(s->gameObject().activeSelf());
    for (const auto& c : circles) EXPECT_FALSE(c->gameObject().activeSelf());
    Seconds(0.5);
    for (const auto& s : swords) EXPECT_TRUE(!s || !s->gameObject().activeSelf()) << "none comes back to fall";
}

// --- the summons ---------------------------------------------------------------------------------

// Marks inside the fence for half a second, then an enemy on each, unless the spawner is at its
// cap: then the marks show and vanish all the same and nothing comes.
TEST_F(MegaSlimeTest, ASummonWaveMarksPointsInsideTheFenceThenSpawnsThereUnlessAtTheCap) {
    struct Case {
        const char* name;
        bool atCap;
    } cases[] = {{"room", false}, {"at the cap", true}};
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime, true);
    BossFenceBehavior& fence = *Field().Fence();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = LiveEnemies();  // the slime counts, and the first case's summons
        Spawner().enemiesCap = c.atCap ? before : 500;
        slime.SummonWave();
        std::vector<engine::Ref<WarningCircleBehavior>> marks = slime.WarningCircles();
        ASSERT_EQ(marks.size(), size_t(slime.spawnedEnemiesCount));
        for (const auto& m : marks) {
            EXPECT_TRUE(m->gameObject().activeSelf());
            EXPECT_TRUE(fence.ValidatePosition(Vector2(m->transform().position()), {0.5f, 0.5f}));
        }
        Seconds(slime.durationBetweenWarningAndSpawning - 0.1);
        EXPECT_EQ(LiveEnemies(), before) << "not before the marks have shown";
        Seconds(0.2);
        for (const auto& m : marks) EXPECT_FALSE(m->gameObject().activeSelf());
        EXPECT_TRUE(slime.WarningCircles().empty());
        EXPECT_EQ(LiveEnemies() - before, c.atCap ? 0 : slime.spawnedEnemiesCount);
    }
    Spawner().enemiesCap = 500;
}

// Two waves overlapping: the first takes only its own marks.
TEST_F(MegaSlimeTest, OverlappingSummonWavesKeepEachTheirOwnMarks) {
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime, true);
    const int before = LiveEnemies();
    slime.SummonWave();
    Seconds(0.2);
    slime.SummonWave();
    const size_t each = size_t(slime.spawnedEnemiesCount);
    ASSERT_EQ(slime.WarningCircles().size(), 2 * each);
    Seconds(0.4);  // past the first wave's spawn only
    EXPECT_EQ(slime.WarningCircles().size(), each);
    for (const auto& m : slime.WarningCircles()) EXPECT_TRUE(m->gameObject().activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(slime.WarningCircles().empty());
    EXPECT_EQ(LiveEnemies() - before, int(2 * each));
}

TEST_F(MegaSlimeTest, KillingTheSlimeMidSummonTakesTheMarksAndBringsNoEnemies) {
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime, true);
    slime.SummonWave();
    std::vector<engine::Ref<WarningCircleBehavior>> marks = slime.WarningCircles();
    ASSERT_FALSE(marks.empty());
    Seconds(0.2);
    slime.Kill();
    const int after = LiveEnemies();
    for (const auto& m : marks) EXPECT_FALSE(m->gameObject().activeSelf());
    Seconds(1);
    EXPECT_EQ(LiveEnemies(), after) << "no enemy comes on a taken mark";
}

// Summoned enemies are ordinary: the slime's death leaves them.
TEST_F(MegaSlimeTest, SummonedEnemiesOutliveTheSlime) {
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime, true);
    const int before = LiveEnemies();
    slime.SummonWave();
    Seconds(0.7);
    ASSERT_EQ(LiveEnemies() - before, slime.spawnedEnemiesCount);
    slime.Kill();
    Seconds(1.5);
    EXPECT_EQ(LiveEnemies(), slime.spawnedEnemiesCount) << "the slime is gone, its brood stays";
}

// The whole round: swords, walk, summons, walk, and swords again.
TEST_F(MegaSlimeTest, TheFightGoesSwordsWalkSummonWalkAndRound) {
    EnemyMegaSlimeBehavior& slime = Land(BossType::MegaSlime);
    ASSERT_TRUE(Until([&] { return !slime.Swords().empty(); }, 2));
    ASSERT_TRUE(Until([&] { return !slime.WarningCircles().empty() && slime.Swords().empty(); }, 15)) << "a summon";
    ASSERT_TRUE(Until([&] { return !slime.Swords().empty(); }, 15)) << "swords again";
}

}  // namespace
}  // namespace Halcyon::testing
