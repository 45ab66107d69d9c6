// The mask's fight in the real "Game" scene of the first stage, with the stage's timeline paused
// (no waves, no other enemy) and the player unharmed, so that only the mask acts. Its box fence
// is raised around the player as a fight raises it.

#include "game/bossfight/mask/mask_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/mask/mask_hand_behavior.h"
#include "game/bossfight/mask/mask_projectile.h"
#include "game/bossfight/mask/mask_templates.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Bossfight::EnemyMaskBehavior;
using Bossfight::EnemyMaskHandBehavior;
using Bossfight::EnemyMaskProjectile;
using Bossfight::SimpleEnemyProjectileBehavior;
using engine::Vector2;

class MaskTest : public StageRunTest {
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

    // The mask of that type landed in its fence, its fight not yet started when `quiet` (version
    // 0 until the case sets it), so a case can drive one attack at a time.
    EnemyMaskBehavior& Land(BossType type, bool quiet = false) {
        Vector2 at = Field().SpawnFence(type, {0, 1.5f});
        auto* mask = dynamic_cast<EnemyMaskBehavior*>(StageController::EnemiesSpawner()->SpawnBoss(type, at));
        EXPECT_NE(mask, nullptr);
        if (quiet) {
            mask->version = 0;
            mask->Play();  // the sequence stops; the mask only walks
        }
        return *mask;
    }
    bool Until(const std::function<bool()>& condition, double seconds = 20) {
        for (int i = 0; i < int(seconds / kFrame) && !condition(); ++i) Frames(1);
        return condition();
    }
    static std::vector<EnemyMaskHandBehavior*> Hands(const EnemyMaskBehavior& mask) {
        std::vector<EnemyMaskHandBehavior*> hands;
        for (const auto& shot : mask.Projectiles())
            if (auto* hand = dynamic_cast<EnemyMaskHandBehavior*>(shot.get())) hands.push_back(hand);
        return hands;
    }
    static std::vector<EnemyMaskProjectile*> Shots(const EnemyMaskBehavior& mask) {
        std::vector<EnemyMaskProjectile*> shots;
        for (const auto& shot : mask.Projectiles())
            if (auto* s = dynamic_cast<EnemyMaskProjectile*>(shot.get())) shots.push_back(s);
        return shots;
    }
    static float AngleBetween(Vector2 a, Vector2 b) {
        return std::fmod(std::atan2(a.x * b.y - a.y * b.x, Vector2::Dot(a, b)) * engine::kRad2Deg + 360, 360.0f);
    }
};

// --- the three variants --------------------------------------------------------------------------

TEST_F(MaskTest, EachMaskOfTheCatalogueFightsWithItsOwnLookAndSettings) {
    struct Seen {
        std::string sprite;
        float hp, handDamage;
        int version, projectilesPerWave;
        bool bounces;
    };
    std::vector<Seen> seen;
    for (BossType type : {BossType::Mask, BossType::Mask_Strong, BossType::Mask_Mutated}) {
        SCOPED_TRACE(Bossfight::NameOf(type));
        ASSERT_TRUE(Catalogues::BossClasses().Contains(type));
        EnemyMaskBehavior& mask = Land(type);
        EXPECT_TRUE(mask.IsAlive());
        ASSERT_NE(mask.spriteRenderer.get(), nullptr);
        EXPECT_TRUE(mask.spriteRenderer->sprite()) << "its art is in the atlas";
        mask.WaveAttack();
        ASSERT_FALSE(Shots(mask).empty());
        EXPECT_TRUE(Shots(mask).front()->visuals->sprite());
        seen.push_back({std::string(mask.spriteRenderer->sprite().name()), mask.MaxHP(), mask.handDamage, mask.version,
                        mask.projectilesPerWave, Shots(mask).front()->reflect});
        mask.Kill();
        Field().RemoveFence();
        Frames(1);
    }
    EXPECT_NE(seen[0].sprite, seen[1].sprite);
    EXPECT_NE(seen[1].sprite, seen[2].sprite);
    EXPECT_LT(seen[0].hp, seen[1].hp);
    EXPECT_LT(seen[1].hp, seen[2].hp);
    EXPECT_LT(seen[0].handDamage, seen[2].handDamage);
    EXPECT_LT(seen[0].projectilesPerWave, seen[2].projectilesPerWave);
    EXPECT_EQ(seen[0].version, 1);
    EXPECT_EQ(seen[1].version, 2) << "the strong mask sweeps across the arena";
    EXPECT_FALSE(seen[0].bounces);
    EXPECT_TRUE(seen[1].bounces);
}

// --- the sequence --------------------------------------------------------------------------------

// cooldown; handCount hands timeBetweenHands apart, standing; cooldown walking; the charge for a
// cooldown, standing, firing rings; cooldown walking; hands again.
TEST_F(MaskTest, TheSequenceWaitsSummonsHandsWalksChargesAndGoesRound) {
    EnemyMaskBehavior& mask = Land(BossType::Mask);
    const double cd = mask.attackCooldown, gap = mask.timeBetweenHands;
    const int count = mask.handCount;
    std::vector<double> handTimes;
    std::set<const SimpleEnemyProjectileBehavior*> seen;
    double chargeFrom = -1, chargeTo = -1, secondHands = -1;
    int rings = 0;
    bool movingWhileHands = false;
    double t = 0;
    size_t shotsBefore = 0;
    for (; t < 2 * cd + count * gap + 2 * cd + 1.5; t += kFrame) {
        Frames(1);
        std::set<const SimpleEnemyProjectileBehavior*> now;  // pooled: a hand comes back as the same object
        for (EnemyMaskHandBehavior* hand : Hands(mask)) now.insert(hand);
        for (EnemyMaskHandBehavior* hand : Hands(mask))
            if (!seen.contains(hand)) {
                if (handTimes.size() < size_t(count)) handTimes.push_back(t);
                else if (secondHands < 0) secondHands = t;
                if (handTimes.size() <= size_t(count) && mask.IsWalking()) movingWhileHands = true;
            }
        seen = now;
        if (mask.IsCharging() && chargeFrom < 0) chargeFrom = t;
        if (!mask.IsCharging() && chargeFrom >= 0 && chargeTo < 0) chargeTo = t;
        size_t shots = Shots(mask).size();
        if (shots > shotsBefore + size_t(mask.projectilesPerWave) / 2) ++rings;
        shotsBefore = shots;
    }
    ASSERT_EQ(handTimes.size(), size_t(count));
    const double slack = 2 * kFrame;
    for (int i = 0; i < count; ++i) EXPECT_NEAR(handTimes[size_t(i)], cd + i * gap, slack) << "hand " << i;
    EXPECT_FALSE(movingWhileHands) << "it stands while it summons";
    EXPECT_NEAR(chargeFrom, cd + count * gap + cd, slack);
    EXPECT_NEAR(chargeTo, chargeFrom + cd, slack);
    EXPECT_GE(rings, 1) << "the charge fired rings";
    EXPECT_NEAR(secondHands, chargeTo + cd, slack) << "and round again";
}

TEST_F(MaskTest, AMaskOfAnyOtherVersionOnlyWalks) {
    EnemyMaskBehavior& mask = Land(BossType::Mask, true);
    Seconds(3 * mask.attackCooldown + 3);
    EXPECT_TRUE(mask.Projectiles().empty());
    EXPECT_FALSE(mask.IsCharging());
}

// --- the rings -----------------------------------------------------------------------------------

TEST_F(MaskTest, ARingHasOneShotStraightAtThePlayerAndTheRestEvenlyTurned) {
    struct Case {
        int perWave;
        float spacing;
    } cases[] = {{12, 30}, {5, 72}, {1, 360}};
    EnemyMaskBehavior& mask = Land(BossType::Mask, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perWave);
        mask.projectilesPerWave = c.perWave;
        Vector2 aim = (PlayerBehavior::CenterPosition() - mask.Position()).normalized();
        mask.WaveAttack();
        std::vector<EnemyMaskProjectile*> ring = Shots(mask);
        ASSERT_EQ(ring.size(), size_t(c.perWave));
        std::vector<float> turns;
        for (EnemyMaskProjectile* shot : ring) {
            EXPECT_EQ(Vector2(shot->transform().position()), mask.Position()) << "from the mask";
            EXPECT_FLOAT_EQ(shot->Damage, mask.GetDamage());
            turns.push_back(AngleBetween(aim, shot->DirectionMask()));
        }
        std::sort(turns.begin(), turns.end());
        EXPECT_NEAR(turns.front(), 0, 0.01f) << "one straight at the player";
        for (size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i] - turns[i - 1], c.spacing, 0.01f);
        for (EnemyMaskProjectile* shot : ring) shot->Disable();
        EXPECT_TRUE(mask.Projectiles().empty()) << "a finished shot leaves the list";
    }
}

// --- the bounce ----------------------------------------------------------------------------------

// Fired right from the fence's centre, a shot reaches the right side: a bouncing one comes back
// mirrored, with a new full lifetime, and leaves through the left side without a second bounce;
// a plain one ends at the fence.
TEST_F(MaskTest, ABouncingShotBouncesOnceOffTheNearestSideAndFliesOnAFullLifetime) {
    EnemyMaskBehavior& mask = Land(BossType::Mask_Strong, true);
    auto& fence = dynamic_cast<RectFenceBehavior&>(*Field().Fence());
    struct Case {
        const char* kind;
        bool bounces;
    } cases[] = {{Bossfight::kMaskBouncingProjectileTemplate, true}, {Bossfight::kMaskProjectileTemplate, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Pool::PoolComponent<SimpleEnemyProjectileBehavior> pool(Catalogues::Get().templates.Get(c.kind), 1);
        auto& shot = dynamic_cast<EnemyMaskProjectile&>(*pool.GetEntity());
        EXPECT_EQ(shot.reflect, c.bounces);
        shot.LifeTime = 30;
        shot.SpeedOverride(6);
        Vector2 d = Vector2{1, 0.25f}.normalized();
        shot.Init(fence.Center(), d);
        ASSERT_TRUE(Until([&] { return shot.Reflected() || !shot.IsActive(); }, 5));
        if (!c.bounces) {
            EXPECT_FALSE(shot.IsActive()) << "ended at the fence";
            EXPECT_NEAR(shot.transform().position().x, fence.Center().x + fence.Width() / 2, 0.2f);
            continue;
        }
        ASSERT_TRUE(shot.IsActive());
        double bouncedAt = engine::Time::time();
        EXPECT_NEAR(shot.transform().position().x, fence.Center().x + fence.Width() / 2, 0.2f) << "at the right side";
        EXPECT_NEAR(shot.DirectionMask().x, -d.x, 1e-4f);
        EXPECT_NEAR(shot.DirectionMask().y, d.y, 1e-4f);
        EXPECT_NEAR(shot.endTime(), bouncedAt + 30, 1e-3) << "a full lifetime again";
        ASSERT_TRUE(Until([&] { return shot.transform().position().x < fence.Center().x - fence.Width() / 2 - 0.5f; }, 5));
        EXPECT_TRUE(shot.IsActive()) << "out through the far side";
        EXPECT_NEAR(shot.DirectionMask().x, -d.x, 1e-4f) << "not bounced again";
        shot.Disable();
    }
    (void)mask;
}

// --- the hands -----------------------------------------------------------------------------------

// Version 1: a hand starts 2 units off the player, where the arena accepts it, and sweeps through
// where the player stood to 2 units past; in a box too small for any start, no hand comes.
TEST_F(MaskTest, AroundThePlayerHandsStartInsideTheArenaOrNotAtAll) {
    EnemyMaskBehavior& mask = Land(BossType::Mask, true);
    mask.version = 1;
    auto& fence = dynamic_cast<RectFenceBehavior&>(*Field().Fence());
    // Half a unit from the right side: most starts would stand outside.
    Vector2 p = fence.Center() + Vector2{fence.Width() / 2 - 0.5f, 0};
    Player().transform().SetPosition({p.x, p.y, 0});
    Frames(1);
    p = StageFieldManager::PlayerPosition();
    int placed = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        if (!mask.PlaceHand()) continue;
        ++placed;
        EnemyMaskHandBehavior* hand = Hands(mask).back();
        Vector2 start(hand->transform().position());
        EXPECT_NEAR(Vector2::Distance(start, p), 2, 1e-3f);
        EXPECT_TRUE(Field().ValidatePosition(start, EnemyMaskBehavior::kHandMargin, true));
        Vector2 end(hand->Destination);
        EXPECT_NEAR(Vector2::Distance(end, p), 2, 1e-3f);
        EXPECT_NEAR(Vector2::Distance(start, end), 4, 1e-3f) << "straight through the player";
        EXPECT_NEAR(hand->Duration, 4 / EnemyMaskBehavior::kAroundSpeed, 1e-3f);
        EXPECT_EQ(hand->transform().localScale().x < 0, end.x < start.x) << "it faces where it goes";
    }
    EXPECT_GT(placed, 0);
    size_t before = mask.Projectiles().size();
    fence.SetSizeOverride(0.6f, 0.6f);  // round its centre, 1.5 units off the player: no start fits
    p = StageFieldManager::PlayerPosition();
    for (float a = 0; a < 360; a += 15)
        ASSERT_FALSE(Field().ValidatePosition(p + Vector2::Rotate({2, 0}, a), EnemyMaskBehavior::kHandMargin, true));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(mask.PlaceHand());
    EXPECT_EQ(mask.Projectiles().size(), before);
}

// Version 2: the pair is on the border, accepted, and at least 2 apart on both axes; the hand goes
// from the first a unit past the second.
TEST_F(MaskTest, AcrossTheArenaHandsGoBetweenBorderPointsFarApartOnBothAxes) {
    EnemyMaskBehavior& mask = Land(BossType::Mask_Strong, true);
    mask.version = 2;
    for (int i = 0; i < 20; ++i) {
        auto pair = mask.FindBorderPair();
        ASSERT_TRUE(pair);
        auto [a, b] = *pair;
        EXPECT_GE(std::abs(a.x - b.x), 2);
        EXPECT_GE(std::abs(a.y - b.y), 2);
        EXPECT_TRUE(Field().ValidatePosition(a, {}, true));
        EXPECT_TRUE(Field().ValidatePosition(b, {}, true));
    }
    ASSERT_TRUE(mask.PlaceHand());
    EnemyMaskHandBehavior* hand = Hands(mask).back();
    EXPECT_EQ(hand->easing, Easing::EasingType::Linear);
    // A box too narrow for two points 2 apart across: the bounded search gives up, no hand.
    dynamic_cast<RectFenceBehavior&>(*Field().Fence()).SetSizeOverride(1.5f, 8);
    EXPECT_FALSE(mask.FindBorderPair());
    EXPECT_FALSE(mask.PlaceHand());
}

// A hand rises (harmless to nobody: it hurts from the start), sweeps to its destination over its
// duration, sinks and goes back to its pool, leaving the mask's list.
TEST_F(MaskTest, AHandRisesSweepsToItsDestinationAndSinksBackIntoItsPool) {
    EnemyMaskBehavior& mask = Land(BossType::Mask, true);
    mask.version = 1;
    ASSERT_TRUE(mask.PlaceHand());
    EnemyMaskHandBehavior* hand = Hands(mask).back();
    EXPECT_TRUE(hand->IsAppearing);
    Vector2 start(hand->transform().position());
    ASSERT_TRUE(Until([&] { return !hand->IsAppearing; }, 2));
    EXPECT_EQ(Vector2(hand->transform().position()), start) << "still where it rose";
    ASSERT_TRUE(Until([&] { return hand->IsHiding; }, hand->Duration + 0.5));
    EXPECT_NEAR(Vector2::Distance(Vector2(hand->transform().position()), Vector2(hand->Destination)), 0, 1e-3f);
    ASSERT_TRUE(Until([&] { return !hand->gameObject().activeSelf(); }, 2));
    EXPECT_TRUE(mask.Projectiles().empty());
}

TEST_F(MaskTest, AHandHurtsThePlayerItSweepsThrough) {
    Untouchable(false);
    EnemyMaskBehavior& mask = Land(BossType::Mask, true);
    mask.version = 1;
    float hp = Player().HP();
    ASSERT_TRUE(mask.PlaceHand());
    EnemyMaskHandBehavior* hand = Hands(mask).back();
    EXPECT_GT(hand->Damage, 0);
    ASSERT_TRUE(Until([&] { return Player().HP() < hp; }, 3)) << "the sweep crosses where the player stands";
}

// --- death ---------------------------------------------------------------------------------------

TEST_F(MaskTest, KillingTheMaskRemovesEveryHandAndShotAtOnce) {
    EnemyMaskBehavior& mask = Land(BossType::Mask, true);
    mask.version = 1;
    ASSERT_TRUE(mask.PlaceHand());
    mask.WaveAttack();
    Frames(5);
    std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> live = mask.Projectiles();
    ASSERT_GT(live.size(), size_t(mask.projectilesPerWave));
    mask.Kill();
    EXPECT_TRUE(mask.Projectiles().empty());
    for (const auto& shot : live) EXPECT_TRUE(!shot || !shot->gameObject().activeSelf());
    Seconds(2);
    for (const auto& shot : live) EXPECT_FALSE(shot) << "the pools went with the mask";
}

// Killed mid-charge: the charge's later rings never come.
TEST_F(MaskTest, AMaskKilledWhileChargingFiresNoMoreRings) {
    EnemyMaskBehavior& mask = Land(BossType::Mask);
    ASSERT_TRUE(Until([&] { return mask.IsCharging() && !Shots(mask).empty(); }, 20));
    engine::Ref<EnemyMaskBehavior> ref(mask);
    mask.Kill();
    for (int i = 0; i < 120 && ref; ++i) {
        Frames(1);
        if (ref) {
            EXPECT_TRUE(ref->Projectiles().empty());
        }
    }
}

}  // namespace
}  // namespace Halcyon::testing
