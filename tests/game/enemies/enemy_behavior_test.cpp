/*
 * Follows an enemy from spawn to death: health scaled by the stage clock, wave overrides, effects,
 * damage numbers, knock-back, walking and contact damage. A test spawns bats or a boss through the
 * fixture's spawner, shapes the surroundings with SetStageTime, StartField or MovePlayer, lets
 * time pass with Frames, and then reads the enemy, the player or the number display. Sixty frames
 * make a second, and the frame counts are chosen to fall clearly before or after the interval
 * under test. Changing such an interval in the game therefore means going through these counts
 * again.
 */
#include "game/enemies/enemy_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace Halcyon::testing {
namespace {

using Enemy::Effect;
using Enemy::EffectType;
using Enemy::EnemyBehavior;
using Enemy::EnemyType;
using engine::Vector2;

// A boss of the kind that makes itself invulnerable for a while.
class ShieldedBoss final : public EnemyBehavior {
public:
    // Gives the test a switch for the protection that a boss turns on and off from its own code.
    void Shield(bool on) { SetIsInvulnerable(on); }
};

class EnemyBehaviorTest : public EnemyFixture {
protected:
    // Starts the spawner with no wave demands, so each test decides which enemies there are.
    void SetUp() override { spawner_->Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{}); }
    EnemyBehavior& Bat(Vector2 at = {2, 2}) { return *spawner_->Spawn(EnemyType::Bat, at); }
};

TEST_F(EnemyBehaviorTest, HealthGrowsOnePercentForEveryFullFourSecondsOfTheStageClock) {
    struct Case {
        double stageTime;
        float factor;
    };
    // Taken at the clock the fixture starts with, which has to lie within the first four seconds
    // for the base to be the unscaled health.
    float base = Bat().MaxHP();
    // The growth is linear: 600 s holds 150 full steps, giving 1 + 150 * 0.01 = 2.5, where
    // compounding would give about 4.4. At 7.99 s only one step is full, so the factor is still
    // 1.01.
    for (Case c : {Case{0, 1}, Case{3.9, 1}, Case{4.0, 1.01f}, Case{7.99, 1.01f}, Case{600, 2.5f}}) {
        SetStageTime(c.stageTime);
        // A new bat for each time, spawned after the clock is set.
        EXPECT_FLOAT_EQ(Bat().MaxHP(), base * c.factor) << "at " << c.stageTime << " s";
    }
}

TEST_F(EnemyBehaviorTest, AWaveHPOverrideIsTheWholeHealthAtAnyTime) {
    Timeline::WaveOverride fifty;
    fifty.useHPOverride = true;
    fifty.hpOverride = 50;
    fifty.useSpeedOverride = true;
    fifty.speedOverride = 0.25f;
    // At 600 s the normal factor is 2.5, so an override that was scaled as well would show 125
    // instead of 50.
    for (double t : {0.0, 100.0, 600.0}) {
        SetStageTime(t);
        spawner_->Spawn(EnemyType::Bat, &fifty);
        // This form of Spawn is given no position, and the test picks up the new enemy as the last
        // one in the list.
        const EnemyBehavior& e = *spawner_->Enemies().back();
        EXPECT_FLOAT_EQ(e.MaxHP(), 50);
        EXPECT_FLOAT_EQ(e.HP(), 50);
        EXPECT_FLOAT_EQ(e.Speed(), 0.25f);
    }
}

TEST_F(EnemyBehaviorTest, EffectsMultiplyAreHeldByIdentityAndChangeInPlace) {
    EnemyBehavior& e = Bat();
    auto slow = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    auto slower = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    auto curse = std::make_shared<Effect>(EffectType::Damage, 2);
    float damage = e.GetDamage();
    // Held once each, the two 0.5 effects give 0.25. Comparing by value would merge them to 0.5,
    // and keeping the repeated slow would give 0.125.
    e.AddEffects({slow, slow, slower, curse});
    EXPECT_FLOAT_EQ(e.EffectsModifier(EffectType::Speed), 0.25f) << "one object once, two equal objects both";
    EXPECT_FLOAT_EQ(e.GetDamage(), damage * 2);
    // The enemy shares the effect object, so the change shows without adding it again: 0.1 * 0.5 =
    // 0.05.
    slow->SetModifier(0.1f);
    EXPECT_FLOAT_EQ(e.EffectsModifier(EffectType::Speed), 0.05f);
    e.RemoveEffect(slower);
    // Removing an effect that is no longer held does nothing; in particular it does not take the
    // other slow one away.
    e.RemoveEffect(slower);
    EXPECT_FLOAT_EQ(e.EffectsModifier(EffectType::Speed), 0.1f);
    // The instance goes back to its pool and is used again, so effects kept past death would pass
    // to the next bat. With none held the factor is 1.
    e.Kill();
    EXPECT_FLOAT_EQ(e.EffectsModifier(EffectType::Speed), 1) << "dropped at death";
    EXPECT_FLOAT_EQ(e.EffectsModifier(EffectType::Damage), 1);
}

TEST_F(EnemyBehaviorTest, AWaveDamageOverrideReplacesTheFactorOnly) {
    Timeline::WaveOverride hard;
    hard.useDamageOverride = true;
    hard.damageOverride = 7;
    spawner_->Spawn(EnemyType::Bat, &hard);
    EXPECT_FLOAT_EQ(spawner_->Enemies().back()->GetDamage(), 7);
}

TEST_F(EnemyBehaviorTest, AKillingBlowRaisesTheDeathOnceAndLaterHitsAreIgnored) {
    EnemyBehavior& e = Bat();
    int deaths = 0, changes = 0;
    float lastHP = 0;
    engine::Subscription died = e.onEnemyDied.Subscribe([&](EnemyBehavior&) { ++deaths; });
    engine::Subscription changed = e.onHealthChanged.Subscribe([&](float hp, float) {
        ++changes;
        lastHP = hp;
    });
    e.TakeDamage(1);
    EXPECT_EQ(changes, 1);
    // One point is already gone, so a hit of the full maximum leaves the health at -1.
    e.TakeDamage(e.MaxHP());
    EXPECT_EQ(deaths, 1);
    EXPECT_LT(lastHP, 0) << "health is not clamped";
    // Neither a hit nor a direct kill reaches a dead enemy: the count of changes stays at the two
    // real hits.
    e.TakeDamage(1);
    e.Kill();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(changes, 2);
}

// Numbers over the field, summed per enemy and shown at most every 0.2 s once they reach 1.
TEST_F(EnemyBehaviorTest, SmallHitsAddUpToOneNumberAndAKillingBlowShowsItsOwn) {
    auto& numbers = UI::BuildWorldSpaceText(engine::Prefab(UI::kTextIndicatorTemplate, UI::BuildTextIndicator), 0);
    controller_->worldSpaceTextManager = &numbers;
    Frames(30);  // past the first interval of the process
    EnemyBehavior& e = Bat();
    e.TakeDamage(0.4f);
    EXPECT_EQ(numbers.liveCount(), 0) << "0.4: below one";
    // 0.3 s, longer than the 0.2 s interval, so what holds the number back is the sum and not the
    // time.
    Frames(18);
    e.TakeDamage(0.4f);
    EXPECT_EQ(numbers.liveCount(), 0) << "0.8: still below one";
    Frames(18);
    // The sum is now 1.2 and is shown as the whole number 1.
    e.TakeDamage(0.4f);
    ASSERT_EQ(numbers.liveCount(), 1);
    EXPECT_EQ(numbers.live(0).indicator->textComponent->text(), "1");
    Frames(18);
    e.TakeDamage(1000);
    ASSERT_EQ(numbers.liveCount(), 2) << "the killing blow";
    EXPECT_EQ(numbers.live(1).indicator->textComponent->text(), "1000");
}

TEST_F(EnemyBehaviorTest, AnInvulnerableBossTakesNothing) {
    engine::GameObject& object = engine::GameObject::Create("Boss");
    auto& boss = object.AddComponent<ShieldedBoss>();
    // Set before the boss is spawned, so that it starts the fight with this health.
    boss.hp = 100;
    spawner_->SpawnBoss(boss, {0, 3});
    int changes = 0;
    engine::Subscription changed = boss.onHealthChanged.Subscribe([&](float, float) { ++changes; });
    auto& numbers = UI::BuildWorldSpaceText(engine::Prefab(UI::kTextIndicatorTemplate, UI::BuildTextIndicator), 0);
    controller_->worldSpaceTextManager = &numbers;
    // Waits past the first interval as in the test above; otherwise a missing number could be due
    // to the timing instead of the shield.
    Frames(30);
    boss.Shield(true);
    boss.TakeDamage(40);
    EXPECT_FLOAT_EQ(boss.HP(), 100);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(numbers.liveCount(), 0) << "no number either";
    boss.Shield(false);
    // 100 - 40 = 60: the blocked hit was discarded, not saved up for when the shield drops.
    boss.TakeDamage(40);
    EXPECT_FLOAT_EQ(boss.HP(), 60);
}

TEST_F(EnemyBehaviorTest, AKnockBackPushesAwayAndADeathDuringItGivesThePhysicsBack) {
    EnemyBehavior& e = Bat({2, 0});
    Frames(1);
    Vector2 before = e.Position();
    // The argument is the point to be pushed away from, here the origin, so a bat at x = 2 moves
    // to the right.
    e.KickBack({0, 0, 0});
    // The body is out of the simulation while the push moves it, and has to be put back by
    // whatever ends the push.
    EXPECT_FALSE(e.rb->simulated());
    Frames(10);  // 0.167 s: the 0.15 s push and a frame's walk back
    EXPECT_TRUE(e.rb->simulated());
    EXPECT_NEAR(e.Position().x - before.x, 0.6f, 0.06f) << "0.6 away from the point";

    EnemyBehavior& other = Bat({-2, 0});
    other.KickBack({0, 0, 0});
    // About 0.03 s, well inside the 0.15 s push, so the death interrupts it.
    Frames(2);
    other.Kill();
    // The pooled body would otherwise come back with its physics off at the next spawn.
    EXPECT_TRUE(other.rb->simulated());
}

// A closed field keeps its enemies as it keeps the player: a walk at a player beyond a wall
// stops at the wall or slides along it, one put beyond the wall walks back on, and a push
// towards the wall goes no further than the field.
TEST_F(EnemyBehaviorTest, AClosedFieldsWallsHoldWalksAndPushes) {
    StartField(StageType::Rect, Layout(4, 4, {}));  // -2 .. 2 both ways
    struct Case {
        const char* what;
        Vector2 start, player;
        Vector2 low, high;  // where the enemy ends, corner to corner
    };
    // In the second case the walk is diagonal: from (1, -1) it meets the wall x = 2 at y = 0 and
    // then slides up to the corner at (2, 2). In the third the bat starts outside at x = 5 and has
    // to end inside.
    for (Case c : {Case{"at a wall", {1, 0}, {10, 0}, {1.9f, -0.01f}, {2, 0.01f}},
                   Case{"along a wall into the corner", {1, -1}, {10, 8}, {1.9f, 1.9f}, {2, 2}},
                   Case{"back on from beyond a wall", {5, 0}, {0, 0}, {0, -0.01f}, {2, 0.01f}}}) {
        MovePlayer(c.player);
        EnemyBehavior& e = Bat(c.start);
        Frames(240);  // 4 s: far enough to cross the field
        Vector2 p = e.Position();
        EXPECT_TRUE(p.x >= c.low.x && p.x <= c.high.x && p.y >= c.low.y && p.y <= c.high.y)
            << c.what << ": at " << p.x << ", " << p.y;
        // Removed before the next case, as a bat left standing would push against the next one.
        e.Kill();
    }

    Timeline::WaveOverride still;  // only the push moves it
    still.useSpeedOverride = true;
    still.speedOverride = 0;
    MovePlayer({0, 0});
    spawner_->Spawn(EnemyType::Bat, &still);
    EnemyBehavior& pushed = *spawner_->Enemies().back();
    pushed.Place({1.8f, 1});
    // The push would reach x = 1.8 + 0.52 = 2.32, past the wall, so x stays where it was and is
    // not moved up to 2. The y part, about 0.29, lies inside the field and is made in full.
    pushed.KickBack({0, 0, 0});  // away up and right, 0.6 along (0.87, 0.49): past x = 2
    // 0.25 s, so the 0.15 s push is over.
    Frames(15);
    EXPECT_FLOAT_EQ(pushed.Position().x, 1.8f) << "the part over the wall is dropped";
    EXPECT_NEAR(pushed.Position().y, 1 + 0.6f * 1 / std::sqrt(1.8f * 1.8f + 1), 1e-3f) << "the rest of the push stands";
}

TEST_F(EnemyBehaviorTest, AnEnemyMirrorsToFaceItsWalkButNotTwiceWithinATenthOfASecond) {
    MovePlayer({0, 0});
    EnemyBehavior& e = Bat({3, 0});
    // Ends the pop-in, which works on the scale, so that the sign of x shows only the facing.
    e.StopSpawnAnim();
    ASSERT_GT(e.transform().localScale().x, 0);
    Frames(1);
    EXPECT_LT(e.transform().localScale().x, 0) << "walking left: mirrored at once";
    MovePlayer({6, 0});
    Frames(2);
    EXPECT_LT(e.transform().localScale().x, 0) << "turned back within 0.1 s: keeps its facing";
    // Eight frames, about 0.13 s, have passed since the player changed sides, so the turn is now
    // allowed.
    Frames(6);
    EXPECT_GT(e.transform().localScale().x, 0);
}

TEST_F(EnemyBehaviorTest, WithoutAPlayerNobodyWalks) {
    EnemyBehavior& e = Bat({3, 0});
    engine::Object::Destroy(&player_->gameObject());
    Frames(3);  // gone at the end of the frame, and the walk already asked is done
    // Read only after the last walk is done, so the exact comparison below can hold.
    Vector2 before = e.Position();
    Frames(30);
    EXPECT_EQ(e.Position(), before);
}

TEST_F(EnemyBehaviorTest, WalkingStepsThroughTheKindsFrames) {
    EnemyBehavior& e = Bat({4, 0});
    ASSERT_GE(e.walkFrames.size(), 2u);
    std::vector<engine::Sprite> seen;
    // Records each different sprite once over 40 frames, about 0.67 s, which has to be long enough
    // for a full cycle. Equal sizes also mean that the kind's frames all differ from each other.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        engine::Sprite s = e.spriteRenderer->sprite();
        if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
    }
    EXPECT_EQ(seen.size(), e.walkFrames.size());
}

// Contact damage, as the player takes it.

TEST_F(EnemyBehaviorTest, ATouchingEnemyHitsAtOnceThenEveryIntervalAndNotOnceGoneOrDead) {
    Timeline::WaveOverride still;  // stands where it is put
    still.useSpeedOverride = true;
    still.speedOverride = 0;
    still.useDamageOverride = true;
    still.damageOverride = 10;
    float full = player_->HP();
    // Three hits of 10 follow, and the player has to survive them all for the last checks to mean
    // anything.
    ASSERT_GT(full, 30);
    spawner_->Spawn(EnemyType::Bat, &still);
    EnemyBehavior& e = *spawner_->Enemies().back();
    e.Place(PlayerPosition());
    Frames(10);  // its pop-in grows its collider from nothing over 0.1 s
    EXPECT_EQ(player_->EnemiesInsideCount(), 1u);
    EXPECT_FLOAT_EQ(player_->HP(), full - 10) << "a hit on contact";
    Frames(60);
    EXPECT_FLOAT_EQ(player_->HP(), full - 10) << "not again within the interval";
    // 140 frames, about 2.3 s, since the enemy was put there. The second hit has to fall between
    // frames 70 and 140, and a third not before the end.
    Frames(70);
    EXPECT_FLOAT_EQ(player_->HP(), full - 20) << "again after it";

    e.Place(PlayerPosition() + Vector2{5, 0});
    Frames(200);
    EXPECT_EQ(player_->EnemiesInsideCount(), 0u);
    EXPECT_FLOAT_EQ(player_->HP(), full - 20) << "gone: no more hits";

    e.Place(PlayerPosition());
    // Three frames are enough this time, as the pop-in is long over. The return counts as a new
    // contact and hits at once.
    Frames(3);
    EXPECT_FLOAT_EQ(player_->HP(), full - 30);
    // Killed while touching: the player has to drop it from its count although it never walked
    // out.
    e.Kill();
    Frames(200);
    EXPECT_EQ(player_->EnemiesInsideCount(), 0u);
    EXPECT_FLOAT_EQ(player_->HP(), full - 30) << "dead: forgotten";
}

// Around a revive's three seconds of grace: one that came during it hurts once it is over, one
// that left during it hurts no more.
TEST_F(EnemyBehaviorTest, AfterTheRevivesGraceOnlyTheEnemiesStillTouchingHurt) {
    Timeline::WaveOverride still;
    still.useSpeedOverride = true;
    still.speedOverride = 0;
    still.useDamageOverride = true;
    still.damageOverride = 10;
    spawner_->Spawn(EnemyType::Bat, &still);
    EnemyBehavior& leaver = *spawner_->Enemies().back();
    leaver.Place(PlayerPosition());
    Frames(10);
    player_->Revive();
    // About 1.2 s into the three seconds of grace, so there is still time for one enemy to leave
    // and another to come.
    Frames(70);  // health refilled
    float full = player_->HP();
    leaver.Place(PlayerPosition() + Vector2{6, 0});
    Timeline::WaveOverride softer = still;  // tells the two apart by what they deal
    softer.damageOverride = 7;
    spawner_->Spawn(EnemyType::Bat, &softer);
    EnemyBehavior& comer = *spawner_->Enemies().back();
    comer.Place(PlayerPosition());
    // 100 frames, about 1.7 s, since the revive: the contact is counted already, but does no harm
    // yet.
    Frames(30);
    EXPECT_EQ(player_->EnemiesInsideCount(), 1u) << "the one that came, not the one that left";
    EXPECT_FLOAT_EQ(player_->HP(), full) << "no harm during the grace";
    Frames(150);  // the grace is over and the comer's interval has passed
    // The amount tells who hit: 7 is the comer once, 10 would be the leaver and 17 both.
    EXPECT_FLOAT_EQ(player_->HP(), full - 7) << "only the one still touching";
}

}  // namespace
}  // namespace Halcyon::testing
