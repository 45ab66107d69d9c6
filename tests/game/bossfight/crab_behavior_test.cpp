// The crab's fight in the real "Game" scene of the first stage, with the stage's timeline paused
// (no waves, no other enemy) and the player unharmed, so that only the crab acts. Its ring fence
// is raised around the player as a fight raises it, except where a case needs the open field.

#include "game/bossfight/crab/crab_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/bossfight/crab/earth_spike_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/content/catalogues.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/crab/crab_templates.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/pool/pools_manager.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/flow/run_stats.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Bossfight::CrabBehavior;
using Bossfight::EarthSpikeBehavior;
using engine::Vector2;

class CrabTest : public StageRunTest {
protected:
    void SetUp() override {
        StageRunTest::SetUp();
        StartUnarmedRun(0, 0, 30);  // the crab's hurts come from the cases only
        Director().Pause();
        StageController::EnemiesSpawner()->KillEveryEnemy();
        Untouchable(true);
    }
    // The invincibility cheat's way: with its collider off, nothing reaches the player.
    static void Untouchable(bool on) { Player().GetComponent<engine::Collider2D>()->SetEnabled(!on); }

    static StageFieldManager& Field() { return *StageController::FieldManager(); }
    // The crab of that type landed at `offset` from the player, inside its fence if `fenced`.
    CrabBehavior& Land(BossType type, Vector2 offset = {0, 1.5f}, bool fenced = true) {
        Vector2 at = fenced ? Field().SpawnFence(type, offset) : PlayerPosition() + offset;
        auto* crab = dynamic_cast<CrabBehavior*>(StageController::EnemiesSpawner()->SpawnBoss(type, at));
        EXPECT_NE(crab, nullptr);
        return *crab;
    }
    // Frames until the condition holds, at most `seconds` of them; whether it came.
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        for (int i = 0; i < int(seconds / kFrame) && !condition(); ++i) Frames(1);
        return condition();
    }
    static Vector2 StartPoint(const CrabBehavior& crab) { return Vector2(crab.spikeStartPoint->position()); }
    static bool Charging(const CrabBehavior& crab) { return crab.IsHittingClaw(); }
};

// --- the three variants --------------------------------------------------------------------------

TEST_F(CrabTest, EachCrabOfTheCatalogueFightsWithItsOwnLookAndSettings) {
    struct Seen {
        std::string sprite;
        float hp, spikeDamage;
        int spreadCount;
        bool scatters;
    };
    std::vector<Seen> seen;
    for (BossType type : {BossType::Crab, BossType::Crab_Strong, BossType::Crab_Mutated}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        ASSERT_TRUE(Catalogues::BossClasses().Contains(type));
        CrabBehavior& crab = Land(type, {0, 1.5f}, false);
        EXPECT_TRUE(crab.IsAlive());
        EXPECT_TRUE(crab.spikeTemplate);
        ASSERT_NE(crab.spriteRenderer.get(), nullptr);
        EXPECT_TRUE(crab.spriteRenderer->sprite()) << "its art is in the atlas";
        seen.push_back({std::string(crab.spriteRenderer->sprite().name()), crab.MaxHP(), crab.spikeDamage,
                        crab.spreadCount, crab.randomAttackWhileBurrow});
        crab.Kill();
        Frames(1);
    }
    EXPECT_NE(seen[0].sprite, seen[1].sprite);
    EXPECT_NE(seen[1].sprite, seen[2].sprite);
    EXPECT_LT(seen[0].hp, seen[1].hp);
    EXPECT_LT(seen[1].hp, seen[2].hp);
    EXPECT_LT(seen[0].spikeDamage, seen[2].spikeDamage);
    EXPECT_LT(seen[0].spreadCount, seen[2].spreadCount);
    EXPECT_FALSE(seen[0].scatters);
    EXPECT_TRUE(seen[2].scatters) << "the mutated crab scatters spikes while it burrows";
}

// --- the slam ------------------------------------------------------------------------------------

// Each wave's spikes stand on spreadCount lines from the wave's start, the whole pattern turned a
// third of the spacing more each wave: 0, 24 and 48 degrees off the up axis with five lines.
TEST_F(CrabTest, TheWavesLinesAreTurnedByAThirdOfTheirSpacingEachWave) {
    CrabBehavior& crab = Land(BossType::Crab);
    crab.spreadCount = 5;
    crab.chargingWavesCount = 3;
    ASSERT_TRUE(Until([&] { return Charging(crab); }));
    Vector2 start = StartPoint(crab);
    std::vector<std::vector<float>> turns;  // per wave: each spike's angle off up, mod the spacing
    bool between = true;
    while (Charging(crab) && turns.size() <= 3) {
        Frames(1);
        if (crab.Spikes().empty()) {
            between = true;
            continue;
        }
        if (between) turns.emplace_back();
        between = false;
        for (const auto& spike : crab.Spikes()) {
            Vector2 off = Vector2(spike->transform().position()) - start;
            float angle = std::atan2(-off.x, off.y) * engine::kRad2Deg;  // counter-clockwise from up
            turns.back().push_back(std::fmod(angle + 720, 72.0f));
        }
    }
    ASSERT_EQ(turns.size(), 3u);
    // Within a degree and a half: the player's body may nudge the crab between two waves.
    for (int wave = 0; wave < 3; ++wave)
        for (float turn : turns[size_t(wave)]) {
            float off = std::fmod(turn - 24.0f * float(wave) + 72 + 36, 72.0f) - 36;
            EXPECT_NEAR(off, 0, 1.5f) << "wave " << wave << " at " << turn;
        }
}

// The sweep goes out past the player by a unit, and at least minDistance + 1.
TEST_F(CrabTest, AWaveReachesAUnitPastThePlayerAndAtLeastMinDistancePlusOne) {
    struct Case {
        float playerDistance, reach;
    } cases[] = {{10, 11}, {0.5f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerDistance);
        CrabBehavior& crab = Land(BossType::Crab, {0, 1.5f}, false);
        crab.minDistance = 2;
        // The player keeps level with the crab's spike start at that distance, whatever the crab does.
        auto keepPlayer = [&] {
            Vector2 at = StartPoint(crab) + Vector2{c.playerDistance, 0};
            if (!Charging(crab)) Player().transform().SetPosition({at.x, at.y, 0});
        };
        ASSERT_TRUE(Until([&] {
            keepPlayer();
            return Charging(crab);
        }));
        Vector2 start = StartPoint(crab);
        float farthest = 0;  // over the first wave's sweep, which ends with the point back at the crab
        for (int i = 0; i < 600; ++i) {
            float now = Vector2::Distance(StartPoint(crab), start);
            if (farthest > 1 && now < 1e-4f) break;
            farthest = std::max(farthest, now);
            Frames(1);
        }
        // The sweep's last position is the reach itself, set in the frame that ends it.
        EXPECT_NEAR(farthest, c.reach, crab.spikeSpeed * kFrame + 0.01f);
        EXPECT_LE(farthest, c.reach + 0.01f);
        EXPECT_NEAR(crab.WaveReach(start, start + Vector2{c.playerDistance, 0}), c.reach, 1e-4f);
        crab.Kill();
        Frames(1);
    }
}

// A reach far beyond the ring: every spike stands where the field and the fence accept it with the
// spike's margin, and the lines stop at the fence.
TEST_F(CrabTest, SpikesAreNeverPlacedOutsideTheFence) {
    CrabBehavior& crab = Land(BossType::Crab);
    crab.minDistance = 12;
    BossFenceBehavior& fence = *Field().Fence();
    int placed = 0;
    std::set<const EarthSpikeBehavior*> counted;
    ASSERT_TRUE(Until([&] { return Charging(crab); }));
    while (Charging(crab)) {
        for (const auto& spike : crab.Spikes()) {
            Vector2 at(spike->transform().position());
            EXPECT_TRUE(fence.ValidatePosition(at, CrabBehavior::kSpikeMargin)) << at.x << ", " << at.y;
            EXPECT_TRUE(Field().ValidatePosition(at, CrabBehavior::kSpikeMargin, true));
            if (counted.insert(spike.get()).second) ++placed;
        }
        Frames(1);
    }
    EXPECT_GT(placed, 5) << "the lines stood inside the ring";
}

// Death mid-wave takes every standing spike and every circle still announcing one away at once.
TEST_F(CrabTest, KillingTheCrabMidWaveRemovesEverySpikeAndItsCircleAtOnce) {
    CrabBehavior& crab = Land(BossType::Crab);
    std::vector<engine::Ref<EarthSpikeBehavior>> spikes;
    std::vector<engine::Ref<Bossfight::WarningCircleBehavior>> circles;
    ASSERT_TRUE(Until([&] {
        bool standing = false, announced = false;
        for (const auto& s : crab.Spikes()) (s->IsStanding() ? standing : announced) = true;
        return standing && announced;
    })) << "a moment with spikes both out and still announced";
    for (const auto& s : crab.Spikes()) {
        spikes.push_back(s);
        if (s->Circle()) circles.emplace_back(*s->Circle());
    }
    crab.Kill();
    EXPECT_TRUE(crab.Spikes().empty());
    for (const auto& s : spikes) EXPECT_FALSE(s->gameObject().activeSelf());
    ASSERT_FALSE(circles.empty());
    for (const auto& c : circles) EXPECT_FALSE(c->gameObject().activeSelf());
    Seconds(0.5);  // past the circles' time, before the crab's dissolve ends and its spikes go
    for (const auto& s : spikes) EXPECT_TRUE(!s || !s->gameObject().activeSelf()) << "and none comes out later";
}

// --- the burrow ----------------------------------------------------------------------------------

TEST_F(CrabTest, BurrowedTheCrabChasesThePlayerFasterAndTakesNoDamage) {
    CrabBehavior& crab = Land(BossType::Crab);
    ASSERT_TRUE(Until([&] { return crab.IsInvulnerable(); }, 30));
    EXPECT_FLOAT_EQ(crab.Speed(), crab.burrowedMoveSpeed);
    EXPECT_TRUE(crab.animator->GetBool("Is Burrowed"));
    float hp = crab.HP();
    double dealt = RunStats::TotalDamage();
    crab.TakeDamage(50);
    EXPECT_FLOAT_EQ(crab.HP(), hp);
    EXPECT_DOUBLE_EQ(RunStats::TotalDamage(), dealt) << "nothing counted, nothing shown";
    float before = Vector2::Distance(crab.Position(), PlayerPosition());
    Seconds(0.5);
    EXPECT_LT(Vector2::Distance(crab.Position(), PlayerPosition()), before) << "it closes in underground";

    ASSERT_TRUE(Until([&] { return !crab.IsInvulnerable(); }, 10));
    EXPECT_FLOAT_EQ(crab.Speed(), crab.speed) << "its own speed back";
    EXPECT_FALSE(crab.animator->GetBool("Is Burrowed"));
    crab.TakeDamage(50);
    EXPECT_FLOAT_EQ(crab.HP(), hp - 50);
}

// The fight goes round: move, slam, move, burrow, and then a slam again.
TEST_F(CrabTest, TheFightRepeatsWhileTheCrabLives) {
    CrabBehavior& crab = Land(BossType::Crab);
    ASSERT_TRUE(Until([&] { return Charging(crab); }));
    ASSERT_TRUE(Until([&] { return crab.IsInvulnerable(); }, 30));
    ASSERT_TRUE(Until([&] { return !crab.IsInvulnerable(); }, 10));
    EXPECT_TRUE(Until([&] { return Charging(crab); }, 20)) << "a second slam";
}

// The dead crab dissolves and its object goes, with its spike pool.
TEST_F(CrabTest, TheDeadCrabIsDestroyedOnceItHasDissolved) {
    engine::Ref<CrabBehavior> crab = Land(BossType::Crab);
    ASSERT_TRUE(Until([&] { return !crab->Spikes().empty(); }));
    engine::Ref<EarthSpikeBehavior> spike = crab->Spikes().front();
    crab->TakeDamage(crab->HP());
    Seconds(1.5);
    EXPECT_FALSE(crab) << "destroyed";
    EXPECT_FALSE(spike) << "its spikes with it";
}

}  // namespace
}  // namespace Halcyon::testing

namespace Halcyon::testing {
namespace {

// --- the spike -----------------------------------------------------------------------------------

class EarthSpikeTest : public CrabTest {
protected:
    void SetUp() override {
        CrabTest::SetUp();
        pool_ = std::make_unique<Pool::PoolComponent<EarthSpikeBehavior>>(
            Catalogues::Get().templates.Get(Bossfight::kEarthSpikeTemplate), 1);
    }
    void TearDown() override {
        pool_.reset();
        CrabTest::TearDown();
    }
    EarthSpikeBehavior& Spike(Vector2 at) {
        EarthSpikeBehavior& spike = *pool_->GetEntity();
        spike.transform().SetPosition({at.x, at.y, 0});
        subscriptions_.push_back(spike.onHidden.Subscribe([this](EarthSpikeBehavior&) { ++hidden_; }));
        return spike;
    }
    int hidden_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    std::unique_ptr<Pool::PoolComponent<EarthSpikeBehavior>> pool_;
};

// Announced, harmless, for 0.6 s; then out and hurting; then sunk and back in the pool.
TEST_F(EarthSpikeTest, ASpikeIsAnnouncedThenStandsThenSinksBackIntoItsPool) {
    EarthSpikeBehavior& spike = Spike(PlayerPosition() + Vector2{2, 0});
    spike.Spawn(0);
    ASSERT_NE(spike.Circle(), nullptr);
    EXPECT_EQ(Vector2(spike.Circle()->transform().position()), Vector2(spike.transform().position()));
    EXPECT_FALSE(spike.IsStanding());
    EXPECT_FALSE(spike.visuals->enabled());
    Seconds(0.55);
    EXPECT_FALSE(spike.IsStanding()) << "still announced";
    Seconds(0.1);
    EXPECT_TRUE(spike.IsStanding());
    EXPECT_TRUE(spike.visuals->enabled());
    EXPECT_EQ(spike.Circle(), nullptr) << "the circle is the stage's again";
    Seconds(5);
    EXPECT_TRUE(spike.IsStanding()) << "a spike of no lifetime stands until hidden";
    spike.Hide();
    EXPECT_FALSE(spike.spikeCollider->enabled()) << "a sinking spike no longer hurts";
    EXPECT_TRUE(spike.gameObject().activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(spike.gameObject().activeSelf());
    EXPECT_EQ(hidden_, 1);
}

TEST_F(EarthSpikeTest, ASpikeWithALifetimeSinksByItself) {
    EarthSpikeBehavior& spike = Spike(PlayerPosition() + Vector2{2, 0});
    spike.Spawn(1);
    Seconds(1.5);
    EXPECT_TRUE(spike.IsStanding());
    Seconds(0.6);
    EXPECT_FALSE(spike.gameObject().activeSelf());
    EXPECT_EQ(hidden_, 1);
}

// Hidden before it came out: it ends at once and never comes out after its wave.
TEST_F(EarthSpikeTest, ASpikeHiddenWhileAnnouncedEndsAtOnceWithItsCircle) {
    EarthSpikeBehavior& spike = Spike(PlayerPosition() + Vector2{2, 0});
    spike.Spawn(0);
    engine::Ref<Bossfight::WarningCircleBehavior> circle(*spike.Circle());
    Seconds(0.2);
    spike.Hide();
    EXPECT_FALSE(spike.gameObject().activeSelf());
    EXPECT_FALSE(circle->gameObject().activeSelf());
    EXPECT_EQ(hidden_, 1);
    Seconds(1);
    EXPECT_FALSE(spike.gameObject().activeSelf());
}

// Once out, its circle may already announce something else: clearing the spike leaves it be.
TEST_F(EarthSpikeTest, ClearingASpikeLeavesACircleItNoLongerOwns) {
    EarthSpikeBehavior& spike = Spike(PlayerPosition() + Vector2{2, 0});
    spike.Spawn(0);
    engine::Ref<Bossfight::WarningCircleBehavior> first(*spike.Circle());
    Seconds(0.7);
    ASSERT_TRUE(spike.IsStanding());
    auto* reused = StageController::PoolsManager()->GetEntity<Bossfight::WarningCircleBehavior>(Bossfight::kWarningCirclePool);
    ASSERT_EQ(reused, first.get()) << "the stage hands the same circle out again";
    reused->Play(2, 1, 1, {});
    spike.Clear();
    EXPECT_FALSE(spike.gameObject().activeSelf());
    EXPECT_TRUE(reused->gameObject().activeSelf()) << "someone else's warning stays";
    EXPECT_EQ(hidden_, 0) << "a cleared spike is not hidden";
}

// A player walking into a standing spike is hurt by its damage once per entry.
TEST_F(EarthSpikeTest, AStandingSpikeHurtsThePlayerWalkingIntoIt) {
    Untouchable(false);
    EarthSpikeBehavior& spike = Spike(PlayerPosition() + Vector2{0.8f, 0});
    spike.Damage = 7;
    spike.Spawn(0);
    Seconds(0.7);
    ASSERT_TRUE(spike.IsStanding());
    float hp = Player().HP();
    Player().transform().SetPosition(spike.transform().position());
    Seconds(0.2);
    EXPECT_NEAR(Player().HP(), hp - 7 * Player().DamageReductionMultiplier(), 1e-3f);
    EXPECT_TRUE(spike.IsStanding()) << "it stands on after the hit";
}

}  // namespace
}  // namespace Halcyon::testing
