/*
 * Flies enemy shots from the game's pooled template through a stepped world and checks who they
 * hurt, how they move, when they end and how they return to the pool. A test takes a shot from the
 * fixture with its speed, lifetime and damage already set, launches it with Init, may switch the
 * wave on with SetSine, then steps time and reads position, health and the count of endings. Steps
 * last 0.25 s unless a test passes its own, so distances and expiry times can be worked out by
 * hand.
 */
#include "game/bossfight/simple_enemy_projectile_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/healthbar_behavior.h"
#include "tests/game/abilities/projectiles/projectile_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::SimpleEnemyProjectileBehavior;
using engine::Vector2;

// An enemy's body on the enemy layer, counting what enters it.
class EnemyStandIn : public engine::Behaviour {
public:
    // Stays at zero when the physics layers keep enemy shots away from enemies.
    int entered = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++entered; }
};

class EnemyProjectileTest : public ProjectileFixture {
protected:
    // The pool is built with 2, and the reuse test below has six shots out at once, so that test
    // also needs the pool to grow when none is free.
    EnemyProjectileTest()
        : pool_(Catalogues::Get().templates.Get(Bossfight::kEnemyProjectileTemplate), 2) {}

    // A shot from the game's template, with the given speed and lifetime, counting its endings.
    SimpleEnemyProjectileBehavior& Shot(float speed, float lifetime, float damage = 2) {
        // The returned shot is not launched yet; the caller still has to call Init. The counter
        // restarts at zero here, so finished_ speaks for the shots taken since the latest call.
        SimpleEnemyProjectileBehavior& shot = *pool_.GetEntity();
        shot.SpeedOverride(speed);
        shot.LifeTime = lifetime;
        shot.Damage = damage;
        finished_ = 0;
        finishedSubscription_ = shot.onFinished.Subscribe([this](SimpleEnemyProjectileBehavior& s) {
            EXPECT_FALSE(s.gameObject().activeSelf()) << "the owner hears of it once it is back in its pool";
            ++finished_;
        });
        return shot;
    }
    // A player that can be hurt: the run's player with a health bar of 10.
    PlayerBehavior& HurtablePlayer(Vector2 at) {
        // The bar is an object of its own that the player points to. Both its values are 10, so
        // the expected health in the tests reads as 10 minus the damage taken.
        PlayerBehavior& player = SpawnPlayer(at);
        auto& bar = engine::GameObject::Create("Healthbar").AddComponent<HealthbarBehavior>();
        bar.MaxHP = 10;
        bar.HP = 10;
        player.healthbar = &bar;
        return player;
    }
    static Vector2 At(const SimpleEnemyProjectileBehavior& s) { return Vector2(s.transform().position()); }

    Pool::PoolComponent<SimpleEnemyProjectileBehavior> pool_;
    int finished_ = 0;
    engine::Subscription finishedSubscription_;
};

TEST_F(EnemyProjectileTest, AShotThatHidesOnHitHurtsThePlayerOnceAndIsGone) {
    PlayerBehavior& player = HurtablePlayer({0, 0});
    // A reduction of 25 percent lets 75 percent through: 2 damage becomes 1.5, and the bar goes
    // from 10 to 8.5.
    player.RecalculateDamageReduction(25);
    SimpleEnemyProjectileBehavior& shot = Shot(4, 5, 2);
    shot.Init({-2, 0.35f}, {1, 0});  // at the height of the player's body
    // One second at speed 4 would carry the shot from x = -2 to x = 2, so it must meet the player
    // at x = 0 on the way.
    Steps(4);
    EXPECT_FLOAT_EQ(player.HP(), 10 - 2 * 0.75f) << "the shot's Damage, through the player's reduction";
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_FALSE(shot.IsActive());
    EXPECT_EQ(finished_, 1);
    // Another second still lies within the lifetime of 5 s, so a second hit or a second ending
    // would show up here.
    Steps(4);
    EXPECT_EQ(finished_, 1) << "raised once";
    EXPECT_FLOAT_EQ(player.HP(), 8.5f);
}

TEST_F(EnemyProjectileTest, AShotThatPassesThroughHurtsOncePerEntry) {
    PlayerBehavior& player = HurtablePlayer({0, 0});
    SimpleEnemyProjectileBehavior& shot = Shot(2, 10, 1);
    // Without hiding, the shot covers 6 units in 3 s, from x = -1.5 to x = 4.5, and overlaps the
    // player for several steps. Damage has to come from entering, not from staying inside, or the
    // bar would lose more than 1.
    shot.hideOnHit = false;
    shot.Init({-1.5f, 0.35f}, {1, 0});
    Steps(12);  // 3 s: through the player and out the other side
    EXPECT_FLOAT_EQ(player.HP(), 9);
    EXPECT_TRUE(shot.IsActive());
    EXPECT_GT(At(shot).x, 1);
    // Init relaunches the same live shot without a trip through the pool, and coming in again
    // costs the player another point.
    shot.Init({-1.5f, 0.35f}, {1, 0});  // a second pass
    Steps(12);
    EXPECT_FLOAT_EQ(player.HP(), 8);
    EXPECT_EQ(finished_, 0);
}

TEST_F(EnemyProjectileTest, AnInvinciblePlayerAndEnemiesAreNotHurtAndDoNotStopTheShot) {
    PlayerBehavior& player = HurtablePlayer({0, 0});
    player.Revive();  // three seconds of invincibility
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    enemy.SetLayer(Layers::kEnemy);
    // On the shot's path between its start and the player, so the flight crosses the enemy first.
    // Zero gravity keeps the enemy at that height while the steps run.
    enemy.transform().SetPosition({-1, 0.35f, 0});
    enemy.AddComponent<engine::Rigidbody2D>(engine::BodySettings{.gravityScale = 0});
    enemy.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Settings{.radius = 0.3f, .isTrigger = true});
    EnemyStandIn& standIn = enemy.AddComponent<EnemyStandIn>();
    Steps(5);  // the revive refills the bar
    SimpleEnemyProjectileBehavior& shot = Shot(4, 5, 3);
    shot.Init({-2, 0.35f}, {1, 0});
    // The flight goes from x = -2 to x = 1 in 0.75 s, past both bodies. With the 1.25 s stepped
    // before it, 2 s of the three invincible seconds are used, so the player is still protected
    // when the shot arrives.
    Steps(3);
    EXPECT_EQ(standIn.entered, 0) << "enemy shots meet the player alone";
    EXPECT_FLOAT_EQ(player.HP(), 10) << "invincible";
}

// A straight shot moves by direction times speed times time, without normalising. After 1 s the
// diagonal row has moved (0.6, -0.8) times 5, which is (3, -4), and so goes from (1, 2) to (4,
// -2).
TEST_F(EnemyProjectileTest, AStraightShotFliesAlongItsDirectionScaledByItsLength) {
    struct Case {
        const char* what;
        Vector2 direction;
        float speed;
        Vector2 after1s;
    } cases[] = {
        {"unit direction", {0, 1}, 3, {1, 5}},
        {"a direction of length 2 flies twice as far", {2, 0}, 1.5f, {4, 2}},
        {"diagonal", {0.6f, -0.8f}, 5, {4, -2}},
        {"speed 0 stands still", {1, 0}, 0, {1, 2}},
        {"negative speed stands still", {1, 0}, -2, {1, 2}},
    };
    for (const Case& c : cases) {
        SimpleEnemyProjectileBehavior& shot = Shot(c.speed, 10);
        shot.Init({1, 2}, c.direction);
        // With the wave switched off, the frequency and amplitude passed along must have no effect
        // on the flight.
        shot.SetSine(false, 2, 0.5f);
        EXPECT_EQ(shot.transform().position().z, 0) << c.what;
        Steps(4);
        EXPECT_NEAR(At(shot).x, c.after1s.x, 1e-4f) << c.what;
        EXPECT_NEAR(At(shot).y, c.after1s.y, 1e-4f) << c.what;
        shot.Disable();
    }
}

// A shot is still alive when the clock equals its end time. A lifetime of 1 survives four steps,
// which land exactly on 1 s, and ends on the fifth; 0.6 survives 0.5 s and is gone at 0.75 s. Zero
// and negative lifetimes still leave the shot active after Init, until the first step.
TEST_F(EnemyProjectileTest, AShotExpiresStrictlyAfterItsLifetimeEvenStandingStill) {
    struct Case {
        float lifetime;
        int stepsAlive;  // steps of 0.25 s it is still flying after
    } cases[] = {{1, 4}, {0.6f, 2}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lifetime " + std::to_string(c.lifetime));
        SimpleEnemyProjectileBehavior& shot = Shot(0, c.lifetime);
        shot.Init({1, 1}, {1, 0});
        // The float lifetime is widened to double just as the shot does it, since 0.6f is not the
        // double 0.6 and the comparison is exact.
        EXPECT_EQ(shot.endTime(), engine::Time::time() + double(c.lifetime));
        Steps(c.stepsAlive);
        EXPECT_TRUE(shot.IsActive()) << "not yet past its end";
        EXPECT_EQ(At(shot), (Vector2{1, 1})) << "speed 0: where it was put";
        Steps(1);
        EXPECT_FALSE(shot.IsActive());
        EXPECT_FALSE(shot.gameObject().activeSelf());
        EXPECT_EQ(finished_, 1);
    }
}

TEST_F(EnemyProjectileTest, AWavyShotSnakesAroundItsLineFirstToTheRightOfItsFlight) {
    constexpr float kFrequency = 4, kAmplitude = 2, kSpeed = 1.5f;
    // The sideways path is summed frame by frame, so the frames are kept short to bring the sum
    // within the 0.02 tolerances of the exact curve.
    constexpr double kFrame = 1.0 / 240;
    SimpleEnemyProjectileBehavior& shot = Shot(kSpeed, 10);
    shot.Init({0, 0}, {0, 3});  // up, not normalised
    shot.SetSine(true, kFrequency, kAmplitude);
    // The length of 3 is gone: a wavy shot flies along the unit direction, unlike the straight
    // shot above, which keeps the length as a factor.
    EXPECT_EQ(shot.baseDirection(), (engine::Vector3{0, 1, 0}));
    // Sideways position: the integral of a sin(f t), 0 at the start and after each full period.
    float period = 2 * std::numbers::pi_v<float> / kFrequency;
    float maxSwing = 0;
    // Rounded to the nearest whole frame: a period of about 1.571 s at 240 frames per second gives
    // 377.
    int frames = int(period / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        Steps(1, kFrame);
        maxSwing = std::max(maxSwing, At(shot).x);
        EXPECT_GE(At(shot).x, -1e-3f) << "the first swing is to the right of an upward flight";
    }
    // Over the first half period the integral of a sin(f t) reaches 2a / f, here 2 * 2 / 4 = 1
    // unit off the line.
    EXPECT_NEAR(maxSwing, 2 * kAmplitude / kFrequency, 0.02f) << "the crest of the snake";
    EXPECT_NEAR(At(shot).x, 0, 0.02f) << "back on the line after a period";
    EXPECT_NEAR(At(shot).y, kSpeed * period, 0.02f) << "along the normalised direction at speed";
}

TEST_F(EnemyProjectileTest, AWavyShotOfAmplitudeZeroFliesStraightAlongItsNormalisedDirection) {
    SimpleEnemyProjectileBehavior& shot = Shot(2, 10);
    shot.Init({0, 0}, {3, 4});
    shot.SetSine(true, 3, 0);
    // The direction (3, 4) has length 5 and becomes (0.6, 0.8); one second at speed 2 gives (1.2,
    // 1.6).
    Steps(4);
    EXPECT_NEAR(At(shot).x, 1.2f, 1e-4f);
    EXPECT_NEAR(At(shot).y, 1.6f, 1e-4f);
    // A zero direction gives no flight at all, not a NaN.
    SimpleEnemyProjectileBehavior& still = Shot(2, 10);
    still.Init({5, 5}, {0, 0});
    still.SetSine(true, 3, 1);
    Steps(4);
    // An exact comparison also catches a NaN, which is equal to nothing.
    EXPECT_EQ(At(still), (Vector2{5, 5}));
}

TEST_F(EnemyProjectileTest, FinishedShotsGoBackToThePoolClearedAndAreReused) {
    SimpleEnemyProjectileBehavior* first = &Shot(3, 0.5f);
    first->Init({0, 0}, {1, 0});
    // Two steps land exactly on the lifetime of 0.5 s, so the shot is still flying and its trail
    // has points. The next step ends it.
    Steps(2);
    engine::TrailRenderer* trail = first->trail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->positionCount(), 0);
    Steps(1);
    EXPECT_EQ(trail->positionCount(), 0) << "the trail goes with the shot";
    // Every shot of a volley ends, by lifetime or by its owner, and the pool holds them again.
    for (int i = 0; i < 6; ++i) Shot(3, i % 2 ? 0.5f : 30).Init({0, float(i)}, {1, 0});
    // After 0.75 s the odd shots, with 0.5 s to live, have expired. The even ones have 30 s and
    // are still flying, so the loop below ends them by hand.
    Steps(3);
    for (const engine::Ref<SimpleEnemyProjectileBehavior>& s : pool_.entities())
        if (s->IsActive()) s->Disable();
    for (const engine::Ref<SimpleEnemyProjectileBehavior>& s : pool_.entities()) {
        EXPECT_FALSE(s->gameObject().activeSelf());
        EXPECT_FALSE(s->IsActive());
    }
    EXPECT_EQ(pool_.entities().size(), 6u) << "six at once needed six, and no more";
    EXPECT_EQ(pool_.GetEntity(), first) << "the oldest is handed out again";
}

TEST_F(EnemyProjectileTest, AShotTakenBackByItsPoolIsOutOfPlayWithoutTellingItsOwner) {
    SimpleEnemyProjectileBehavior& shot = Shot(3, 5);
    shot.Init({0, 0}, {1, 0});
    // The pool switches its objects off itself, which must put the shot out of play without
    // raising onFinished.
    pool_.DisableAllEntities();
    EXPECT_FALSE(shot.IsActive());
    EXPECT_EQ(finished_, 0);
}

TEST_F(EnemyProjectileTest, LifeTimeStartsAsTheAuthoredLifetime) {
    // Instantiated straight from the template, without the fixture's Shot, which would overwrite
    // LifeTime.
    engine::Prefab shots = Bossfight::BuildWavyEnemyProjectileTemplate();
    auto& shot = *shots.Instantiate().GetComponent<SimpleEnemyProjectileBehavior>();
    EXPECT_EQ(shot.LifeTime, shot.lifetime);
    EXPECT_GT(shot.LifeTime, 0);
    EXPECT_EQ(shot.gameObject().layer(), Layers::kEnemyProjectile);
}

}  // namespace
}  // namespace Halcyon::testing
