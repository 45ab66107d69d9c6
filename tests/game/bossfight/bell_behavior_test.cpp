// The bell's fight in the real "Game" scene of the first stage, with the stage's timeline paused
// (no waves, no other enemy) and the player unharmed unless a case needs a hit, so that only the
// bell acts. Its ring fence is raised around the player as a fight raises it.

#include "game/bossfight/bell/bell_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/bell/bell_projectile.h"
#include "game/bossfight/bossfight_data.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Bossfight::EnemyBellBehavior;
using Bossfight::EnemyBellProjectile;
using Bossfight::SimpleEnemyProjectileBehavior;
using engine::Vector2;

// Lands one bell at a time on a stage where nothing else acts, steps frames until the wanted
// attack is under way, and measures the shots the bell lists as its own. Shots are told apart by
// sprite name, orbs also by their class. Cases share the spawner, the fence and the player's
// collider, so a loop over several bells kills the bell, removes its fence and steps two frames
// before landing the next.
class BellTest : public StageRunTest {
protected:
    void SetUp() override {
        StageRunTest::SetUp();
        StartUnarmedRun(0, 0, 30);
        // Paused before the kill, so that no wave refills the field the next line empties.
        Director().Pause();
        Spawner().KillEveryEnemy();
        Untouchable(true);
    }
    // With the collider off, shots find no player to touch and fly their whole course. Note the
    // inversion: true disables it.
    static void Untouchable(bool on) { Player().GetComponent<engine::Collider2D>()->SetEnabled(!on); }
    static Enemy::EnemiesSpawner& Spawner() { return *StageController::EnemiesSpawner(); }
    static StageFieldManager& Field() { return *StageController::FieldManager(); }

    // The bell of that type landed inside its fence, its attacks a short cooldown apart.
    EnemyBellBehavior& Land(BossType type, float cooldown = 0.5f) {
        // The fence has to be raised first, because SpawnFence returns the point at which the bell
        // is spawned.
        Vector2 at = Field().SpawnFence(type, {0, 1.5f});
        auto* bell = dynamic_cast<EnemyBellBehavior*>(Spawner().SpawnBoss(type, at));
        EXPECT_NE(bell, nullptr);
        // Set before any frame is stepped, so it already governs the wait before the first attack.
        bell->attackCooldown = cooldown;
        return *bell;
    }
    // Tests the condition before each frame, so one that already holds costs no time, and once
    // more at the end, so one met on the last frame still counts. The condition is therefore
    // evaluated more often than frames are stepped and must have no side effects.
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        for (int i = 0; i < int(seconds / kFrame) && !condition(); ++i) Frames(1);
        return condition();
    }
    // Returns plain pointers for use at once; a test that follows one orb across frames holds it
    // in an engine::Ref.
    static std::vector<EnemyBellProjectile*> Orbs(const EnemyBellBehavior& bell) {
        std::vector<EnemyBellProjectile*> orbs;
        for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles())
            if (auto* orb = dynamic_cast<EnemyBellProjectile*>(shot)) orbs.push_back(orb);
        return orbs;
    }
    // A shot without a renderer gives an empty name, which matches none of the sprites the tests
    // look for.
    static std::string SpriteOf(const SimpleEnemyProjectileBehavior& shot) {
        const auto* sprite = shot.GetComponent<engine::SpriteRenderer>();
        return sprite ? std::string(sprite->sprite().name()) : "";
    }
    // Degrees counter-clockwise from up, 0 to 360.
    static float AngleOf(engine::Vector3 d) { return std::fmod(std::atan2(-d.x, d.y) * engine::kRad2Deg + 720, 360.0f); }
};

// --- the three variants --------------------------------------------------------------------------

TEST_F(BellTest, EachBellOfTheCatalogueFightsWithItsOwnLookAndSettings) {
    struct Case {
        BossType type;
        int version;
        bool summons;
    };
    const Case cases[] = {{BossType::Bell, 1, false}, {BossType::Bell_Strong, 2, false}, {BossType::Bell_Mutated, 2, true}};
    std::set<std::string> sprites;
    // These carry over from bell to bell, so the order of the cases matters: each bell must have
    // more health and more anchors than the one before it.
    float lastHP = 0;
    size_t lastAnchors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Bossfight::NameOf(c.type));
        ASSERT_TRUE(Catalogues::BossClasses().Contains(c.type));
        EnemyBellBehavior& bell = Land(c.type);
        ASSERT_NE(bell.spriteRenderer.get(), nullptr);
        EXPECT_TRUE(bell.spriteRenderer->sprite()) << "its art is in the atlas";
        sprites.insert(std::string(bell.spriteRenderer->sprite().name()));
        EXPECT_EQ(bell.version, c.version);
        EXPECT_EQ(!bell.spawnedEnemyTypes.empty(), c.summons);
        EXPECT_GT(bell.MaxHP(), lastHP);
        EXPECT_GT(bell.projectilePositions.size(), lastAnchors);
        lastHP = bell.MaxHP();
        lastAnchors = bell.projectilePositions.size();
        bell.Kill();
        Field().RemoveFence();
        Frames(2);
    }
    // Names are gathered in a set, so two bells sharing a sprite would leave fewer than three.
    EXPECT_EQ(sprites.size(), 3u);
}

// --- the sequence --------------------------------------------------------------------------------

// A cooldown after landing, then orbs, rings and sprays in that order, each rung in ("Is
// Charging") and a cooldown apart, and round again.
TEST_F(BellTest, TheBellRingsOrbsThenRingsThenSpraysACooldownApart) {
    EnemyBellBehavior& bell = Land(BossType::Bell, 1);
    Seconds(0.9);
    EXPECT_FALSE(bell.IsCharging()) << "the first attack waits a cooldown";
    EXPECT_EQ(bell.ProjectileCount(), 0u);
    std::vector<std::set<std::string>> phases;  // the kinds of shot each charge brought
    std::vector<double> gaps;
    bool was = false;
    double endedAt = 0, now = 0;
    // Stops on the frame the fourth charge begins, so the last set holds only what is listed on
    // that single frame.
    while (phases.size() < 4 && now < 60) {
        Frames(1);
        now += kFrame;
        bool charging = bell.IsCharging();
        if (charging && !was) {
            phases.emplace_back();
            // The first charge has no earlier one to measure from, so four charges give three
            // gaps.
            if (endedAt > 0) gaps.push_back(now - endedAt);
        }
        if (!charging && was) endedAt = now;
        if (charging)
            for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles()) phases.back().insert(SpriteOf(*shot));
        was = charging;
    }
    ASSERT_EQ(phases.size(), 4u);
    // Only the first charge can be compared exactly, since nothing was fired before it. Later sets
    // may still hold shots left flying from the attack before, so they are only asked for certain
    // kinds.
    EXPECT_EQ(phases[0], (std::set<std::string>{"bell_orb"}));
    EXPECT_TRUE(phases[1].count("bell_spike")) << "rings second";
    EXPECT_FALSE(phases[1].count("bell_note"));
    EXPECT_TRUE(phases[2].count("bell_note")) << "sprays third";
    EXPECT_FALSE(phases[2].count("bell_orb"));
    EXPECT_TRUE(phases[3].count("bell_orb")) << "and round again";
    for (double gap : gaps) EXPECT_NEAR(gap, 1, 0.05);
}

// Hanging orbs ride on their anchors (moving with the bell) and, thrown, end where the player
// stood when each was thrown; an orb that misses bursts where it ended.
TEST_F(BellTest, OrbsRideOnTheirAnchorsThenStopWhereThePlayerStood) {
    EnemyBellBehavior& bell = Land(BossType::Bell);
    ASSERT_TRUE(Until([&] { return Orbs(bell).size() == bell.projectilePositions.size(); }));
    // The bell is moved after the orbs are hung: orbs that had merely been created at their
    // anchors would now be left behind.
    bell.transform().SetPosition(bell.transform().position() + engine::Vector3{0.4f, -0.3f, 0});
    Frames(1);
    std::vector<Vector2> ends;
    std::vector<engine::Subscription> watching;
    for (EnemyBellProjectile* orb : Orbs(bell)) {
        EXPECT_FALSE(orb->IsActive()) << "not thrown yet";
        ASSERT_NE(orb->HiddenParent(), nullptr);
        EXPECT_NEAR(Vector2::Distance(Vector2(orb->transform().position()), Vector2(orb->HiddenParent()->position())), 0, 1e-3f);
        watching.push_back(orb->onFinished.Subscribe([&ends](SimpleEnemyProjectileBehavior& s) {
            EXPECT_FALSE(static_cast<EnemyBellProjectile&>(s).Successful());
            ends.emplace_back(s.transform().position());
        }));
    }
    // The test never moves the player, so one reading serves for all the orbs, whenever each is
    // thrown.
    Vector2 target = PlayerBehavior::CenterPosition();
    size_t orbs = watching.size();
    ASSERT_TRUE(Until([&] { return ends.size() == orbs; }, 5));
    for (Vector2 end : ends) EXPECT_NEAR(Vector2::Distance(end, target), 0, 0.12f) << "it ends on the spot";
    // Ends are recorded in the order the orbs finish, and the bursts are compared index by index,
    // so the bell must list its bursts in that same order.
    std::vector<Vector2> spots = bell.ExplosionSpots();
    ASSERT_EQ(spots.size(), orbs) << "one burst per orb";
    for (size_t k = 0; k < orbs; ++k) EXPECT_NEAR(Vector2::Distance(spots[k], ends[k]), 0, 1e-3f) << "where it ended";
}

// The counterpart of the miss: here the burst is centred on the player, not on the orb. The orb's
// place is noted in onFinished, at the moment it ends, so that the two points can be told apart.
TEST_F(BellTest, AnOrbThatHitsThePlayerBurstsAndCountsAsAHit) {
    Untouchable(false);
    EnemyBellBehavior& bell = Land(BossType::Bell);
    ASSERT_TRUE(Until([&] { return !Orbs(bell).empty() && Orbs(bell).front()->IsActive(); }));
    engine::Ref<EnemyBellProjectile> orb(*Orbs(bell).front());
    Vector2 orbAt;
    engine::Subscription watch = orb->onFinished.Subscribe([&](SimpleEnemyProjectileBehavior& s) { orbAt = Vector2(s.transform().position()); });
    float hp = Player().HP();
    // The end is seen by the orb's object going inactive; the Ref keeps following that one orb
    // while the bell's list changes.
    ASSERT_TRUE(Until([&] { return !orb->gameObject().activeSelf(); }, 3));
    EXPECT_TRUE(orb->Successful());
    EXPECT_LT(Player().HP(), hp);
    ASSERT_EQ(bell.ExplosionSpots().size(), 1u);
    Vector2 spot = bell.ExplosionSpots().front();
    EXPECT_NEAR(Vector2::Distance(spot, PlayerBehavior::CenterPosition()), 0, 1e-3f) << "it bursts at the player";
    EXPECT_GT(Vector2::Distance(spot, orbAt), 0.01f) << "not where the orb touched";
}

// Version 1 rings stand evenly spread on straight lines; version 2's weave with the bell's wave.
TEST_F(BellTest, RingSpikesSpreadEvenlyAndWeaveOnlyInTheSecondVersion) {
    for (BossType type : {BossType::Bell, BossType::Bell_Strong}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        EnemyBellBehavior& bell = Land(type);
        auto spikes = [&] {
            std::vector<SimpleEnemyProjectileBehavior*> out;
            for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles())
                if (SpriteOf(*shot) == "bell_spike") out.push_back(shot);
            return out;
        };
        // Stops on the first frame that shows a spike, so the list holds a single ring and its
        // size can be compared with the amount for one ring.
        ASSERT_TRUE(Until([&] { return !spikes().empty(); }, 30));
        std::vector<SimpleEnemyProjectileBehavior*> ring = spikes();
        ASSERT_EQ(int(ring.size()), bell.slowAttackRadialAmount);
        std::vector<float> angles;
        for (SimpleEnemyProjectileBehavior* spike : ring) {
            angles.push_back(AngleOf(spike->direction()));
            EXPECT_EQ(spike->useSine, bell.version == 2);
            if (bell.version == 2) EXPECT_FLOAT_EQ(spike->sineAmplitude, bell.sineAmplitude);
            EXPECT_FLOAT_EQ(spike->Speed(), bell.slowProjectileSpeedOverride);
        }
        std::sort(angles.begin(), angles.end());
        // Sorted first, as the bell's list need not run round the circle. A step of 36 degrees
        // fits a ring of ten: 0, 36 and so on up to 324.
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], 36.0f * float(i), 0.01f);
        bell.Kill();
        Field().RemoveFence();
        Frames(2);
    }
}

// Whole degrees: 360 div angles, the streams stepping 10 degrees each volley step.
TEST_F(BellTest, SprayStreamsTurnByWholeDegreesOfTheirSpacing) {
    struct Case {
        int angles, k, i;
        float turn;
    } const cases[] = {{4, 0, 0, 0}, {4, 1, 0, 90}, {4, 3, 2, 290}, {7, 1, 0, 51}, {7, 6, 1, 316}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EnemyBellBehavior::StreamTurn(c.angles, c.k, c.i), c.turn) << c.angles << " " << c.k << " " << c.i;
}

// The sprays share one pool: a spray without an override (-1) fires at the template's own speed,
// even from shots an earlier, overridden spray left at its speed.
TEST_F(BellTest, ASprayWithoutOverrideKeepsTheTemplatesSpeedOnReusedShots) {
    EnemyBellBehavior& bell = Land(BossType::Bell);
    // Counts only notes in flight, so an empty result means that the spray is over.
    auto sprayed = [&] {
        std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> notes;
        for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles())
            if (SpriteOf(*shot) == "bell_note" && shot->IsActive()) notes.emplace_back(*shot);
        return notes;
    };
    bell.spray1.projectileSpeedOverride = 6;
    ASSERT_TRUE(Until([&] { return !sprayed().empty(); }, 30));
    // Holds addresses only to recognise a shot when it comes round again; they are never followed.
    std::set<const SimpleEnemyProjectileBehavior*> fast;
    while (bell.IsCharging()) {
        for (auto& shot : sprayed()) {
            EXPECT_FLOAT_EQ(shot->Speed(), 6);
            fast.insert(shot.get());
        }
        Frames(1);
    }
    bell.spray1.projectileSpeedOverride = -1;
    // Notes of the first spray still in flight would keep their speed of 6 and fail the check
    // below, so they must all be gone before the second spray is awaited.
    ASSERT_TRUE(Until([&] { return sprayed().empty(); }, 10)) << "the fast spray is over";
    ASSERT_TRUE(Until([&] { return !sprayed().empty(); }, 30));
    int reused = 0;
    while (bell.IsCharging()) {
        for (auto& shot : sprayed()) {
            EXPECT_FLOAT_EQ(shot->Speed(), 3.2f) << "the template's speed";
            // Adds one for every frame a reused shot is seen, so the total says only whether there
            // was any reuse. With none, the speed check would prove nothing about shots that had
            // been overridden.
            reused += fast.count(shot.get()) ? 1 : 0;
        }
        Frames(1);
    }
    EXPECT_GT(reused, 0) << "the second spray reused shots of the first";
}

// --- summons -------------------------------------------------------------------------------------

// Every mutated orb brings an enemy of its kinds a quarter second after its end, hit or miss;
// at the spawner's cap the summon is dropped.
TEST_F(BellTest, MutatedOrbsBringAnEnemyEachAQuarterSecondAfterTheyEndUnlessAtTheCap) {
    for (bool atCap : {false, true}) {
        SCOPED_TRACE(atCap ? "at the cap" : "room to spare");
        EnemyBellBehavior& bell = Land(BossType::Bell_Mutated);
        Spawner().enemiesCap = atCap ? 1 : 500;  // the bell itself fills a cap of one
        ASSERT_TRUE(Until([&] { return !Orbs(bell).empty() && Orbs(bell).front()->IsActive(); }));
        engine::Ref<EnemyBellProjectile> first(*Orbs(bell).front());
        ASSERT_TRUE(Until([&] { return !first->gameObject().activeSelf(); }, 3));
        // Read on the frame the orb is found ended. The checks then fall on either side of the
        // quarter second, at 0.2 s and at 0.3 s.
        int before = Spawner().AliveCount();
        Seconds(0.2);
        EXPECT_EQ(Spawner().AliveCount(), before) << "not yet";
        Seconds(0.1);
        if (atCap) {
            EXPECT_EQ(Spawner().AliveCount(), 1) << "only the bell";
        } else {
            EXPECT_GT(Spawner().AliveCount(), before);
            for (auto [type, count] : Spawner().AliveByType())
                EXPECT_TRUE(std::count(bell.spawnedEnemyTypes.begin(), bell.spawnedEnemyTypes.end(), type)) << int(type);
        }
        bell.Kill();
        Field().RemoveFence();
        // Enemies left from this round would fill the cap of one in the next and spoil its count
        // of a lone bell.
        Spawner().KillEveryEnemy();
        Frames(2);
    }
}

// --- the arena and death -------------------------------------------------------------------------

TEST_F(BellTest, TheBellAndItsShotsStayInsideTheFence) {
    EnemyBellBehavior& bell = Land(BossType::Bell_Strong);
    BossFenceBehavior* fence = Field().Fence();
    ASSERT_NE(fence, nullptr);
    int checked = 0;
    for (int i = 0; i < int(20 / kFrame); ++i) {
        Frames(1);
        EXPECT_TRUE(fence->ValidatePosition(bell.Position(), {})) << "the bell at frame " << i;
        for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles()) {
            // Orbs still hanging on their anchors are passed over; only thrown or fired shots are
            // held to the fence.
            if (!shot->IsActive()) continue;
            ++checked;
            ASSERT_TRUE(fence->ValidatePosition(Vector2(shot->transform().position()), {})) << SpriteOf(*shot) << " at frame " << i;
        }
    }
    // The count goes up once per shot per frame, so ten spikes in flight for eleven frames already
    // give 110. It keeps the test from passing with hardly a shot looked at.
    EXPECT_GT(checked, 100);
}

// Killed in the middle of each attack, the bell leaves no shot, burst or summon behind.
TEST_F(BellTest, KillingTheBellMidAttackLeavesNothingOfItBehind) {
    const char* attacks[] = {"bell_orb", "bell_spike", "bell_note"};
    for (const char* attack : attacks) {
        SCOPED_TRACE(attack);
        EnemyBellBehavior& bell = Land(BossType::Bell_Mutated);
        auto shows = [&] {
            for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles())
                if (SpriteOf(*shot) == attack && shot->IsActive()) return true;
            return false;
        };
        ASSERT_TRUE(Until(shows, 40));
        // Lets the attack run on a little, so that the kill falls in its middle and not on its
        // first shot.
        Frames(10);
        // Gathered before the kill, because the bell's own list must be empty right after it. A
        // Ref that has become empty counts as gone too, hence the null test in the checks below.
        std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> shots;
        for (SimpleEnemyProjectileBehavior* shot : bell.Projectiles()) shots.emplace_back(*shot);
        bell.Kill();
        EXPECT_EQ(bell.ProjectileCount(), 0u);
        EXPECT_EQ(bell.ExplosionsShowing(), 0u);
        EXPECT_EQ(bell.SummonsPending(), 0u);
        for (auto& shot : shots) EXPECT_TRUE(!shot || !shot->gameObject().activeSelf());
        int alive = Spawner().AliveCount();
        // A second is well beyond the quarter second a summon takes, so one that outlived the bell
        // would show up in the count.
        Seconds(1);
        EXPECT_LE(Spawner().AliveCount(), alive) << "no summon comes after its death";
        for (auto& shot : shots) EXPECT_TRUE(!shot || !shot->gameObject().activeSelf());
        // Makes sure that the checks on the gathered shots had something to look at, at least for
        // the orbs.
        if (std::string(attack) == "bell_orb") EXPECT_FALSE(shots.empty());
        Field().RemoveFence();
        Spawner().KillEveryEnemy();
        Frames(2);
    }
}

}  // namespace
}  // namespace Halcyon::testing
