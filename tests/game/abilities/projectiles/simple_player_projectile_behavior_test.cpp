/*
 * Flies single projectiles through launch, flight and ending, and checks what state they carry and
 * who is told. Make builds a shot by hand from its base settings, Init launches it, and Steps
 * moves game time on in quarter seconds. Settings have to be in place before Init, because the
 * launch derives from them the Speed and LifeTime used in flight. Watch counts onFinished, which
 * separates endings by lifetime or hit, which are announced, from Clear and leaving the view,
 * which are silent. The last test takes its shots from a pool instead, to show that an ended one
 * can be handed out again.
 */
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/abilities/projectiles/projectile_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::SimplePlayerProjectileBehavior;
using engine::Vector2;
using engine::Vector3;

class SimpleProjectileTest : public ProjectileFixture {
protected:
    // Provides the one-unit sprite that Make looks up by name when a test asks for a visible shot.
    SimpleProjectileTest() { Solid("test_bolt", 1, 1, kBorder); }

    // Ties a projectile to its count of onFinished calls. The subscription is kept here so that it
    // lasts as long as the counter it writes to; the projectile itself is only pointed at.
    struct Shot {
        explicit Shot(SimplePlayerProjectileBehavior& p) : projectile(&p) {}
        SimplePlayerProjectileBehavior* projectile;
        int finished = 0;
        engine::Subscription finishedSubscription;
    };

    // A shot with a body, optionally with a visible sprite, a trail, particles and a rotating part.
    SimplePlayerProjectileBehavior& Make(float speed, float lifetime = -1, bool withSprite = false) {
        engine::GameObject& object = engine::GameObject::Create("Bolt");
        ProjectileBody(object);
        auto& projectile = object.AddComponent<SimplePlayerProjectileBehavior>();
        // These are the base values. Init multiplies them by the player's factors into Speed and
        // LifeTime: a speed of 4 with a factor of 2 flies at 8, a lifetime of 0.5 with a factor of
        // 3 lasts 1.5 s.
        projectile.speed = speed;
        projectile.lifetime = lifetime;
        // Only a shot with a sprite can be removed for leaving the view. The piercing test depends
        // on this: its shot has none, ends at x = 5, far beyond the view's half width of 2.8, and
        // must still be flying.
        if (withSprite) {
            auto& sprite = object.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(engine::Sprite::Find("test_bolt"));
            projectile.spriteRenderer = &sprite;
        }
        return projectile;
    }
    void Watch(Shot& shot) {
        // The handler keeps a reference to the Shot, so a watched Shot must not be copied, moved
        // or destroyed while its projectile can still finish.
        shot.finishedSubscription = shot.projectile->onFinished.Subscribe([&shot](SimplePlayerProjectileBehavior& p) {
            EXPECT_EQ(&p, shot.projectile);
            EXPECT_FALSE(p.gameObject().activeSelf()) << "the owner hears of it once it is back in its pool";
            ++shot.finished;
        });
    }
    static Vector2 At(const SimplePlayerProjectileBehavior& p) { return Vector2(p.transform().position()); }
};

TEST_F(SimpleProjectileTest, ALaunchReadsThePlayersMultipliersOnceAndStartsFresh) {
    PlayerBehavior& player = SpawnPlayer({-2, -2});
    player.RecalculateSizeMultiplier(1.5f);
    player.RecalculateProjectileSpeedMultiplier(2);
    player.RecalculateDurationMultiplier(3);
    SimplePlayerProjectileBehavior& bolt = Make(4, 0.5f);
    // A scale no launch would produce, so that the check below proves Init overwrites it rather
    // than multiplying what it finds.
    bolt.transform().SetLocalScale({7, 7, 7});
    bolt.AddEffect(nullptr);  // left over from an earlier flight
    // Moves the clock on, so that a spawn time taken when the shot was created would differ from
    // the time of the launch.
    Steps(1);
    bolt.Init({1, 2}, {0, 1});
    EXPECT_EQ(At(bolt), (Vector2{1, 2}));
    EXPECT_EQ(bolt.transform().position().z, 0);
    EXPECT_EQ(bolt.transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(bolt.Speed, 8);
    EXPECT_EQ(bolt.LifeTime, 1.5f);
    EXPECT_EQ(bolt.spawnTime(), engine::Time::time());
    EXPECT_TRUE(bolt.Effects().empty());
    EXPECT_EQ(bolt.direction(), (Vector3{0, 1, 0}));

    // Straight shots keep what they were launched with; a multiplier changed meanwhile waits
    // for the next launch.
    player.RecalculateProjectileSpeedMultiplier(10);
    player.RecalculateSizeMultiplier(4);
    Steps(2);
    // Had the new factor of 10 been read in flight, the speed would be 40. With the kept 8, two
    // steps of 0.25 s carry the bolt from y = 2 to y = 6.
    EXPECT_EQ(bolt.Speed, 8);
    EXPECT_NEAR(At(bolt).y, 2 + 8 * 2 * kStep, 1e-4f);
    EXPECT_EQ(bolt.transform().localScale().x, 1.5f);
}

TEST_F(SimpleProjectileTest, WithoutAPlayerTheMultipliersAreOne) {
    // No player is spawned here, so the launch has to fall back to factors of 1 instead of needing
    // one.
    SimplePlayerProjectileBehavior& bolt = Make(3, 2);
    bolt.Init({0, 0}, {1, 0});
    EXPECT_EQ(bolt.Speed, 3);
    EXPECT_EQ(bolt.LifeTime, 2);
    EXPECT_EQ(bolt.transform().localScale(), Vector3::one());
}

TEST_F(SimpleProjectileTest, TheDirectionIsNotNormalisedAndAZeroOneStandsStill) {
    struct Case {
        const char* what;
        Vector2 direction;
        Vector2 after;  // one second at speed 2 from the origin
    } cases[] = {
        {"unit", {1, 0}, {2, 0}},
        {"twice as long flies twice as far", {0, -2}, {0, -4}},
        {"diagonal", {0.6f, 0.8f}, {1.2f, 1.6f}},
        {"zero", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimplePlayerProjectileBehavior& bolt = Make(2);
        bolt.Init({0, 0}, c.direction);
        // Four quarter-second steps make the one second that the expected positions assume.
        Steps(4);
        EXPECT_NEAR(At(bolt).x, c.after.x, 1e-4f);
        EXPECT_NEAR(At(bolt).y, c.after.y, 1e-4f);
        bolt.Clear();
    }
}

TEST_F(SimpleProjectileTest, TheRotatingPartTurnsItsUpAxisOntoTheFlight) {
    struct Case {
        const char* what;
        Vector2 direction;
    } cases[] = {{"up", {0, 1}}, {"right", {1, 0}}, {"left", {-3, 0}}, {"down", {0, -1}}, {"up and left", {-1, 1}}};
    SimplePlayerProjectileBehavior& wave = Make(1);
    engine::GameObject& part = engine::GameObject::Create("Wave", &wave.transform());
    wave.rotatingPart = &part.transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same shot is launched again for each direction without being cleared. The turn
        // therefore has to be set outright; one added to the previous angle would fail from the
        // third case on.
        wave.Init({0, 0}, c.direction);
        Vector2 up = part.transform().up();
        Vector2 along = c.direction.normalized();
        EXPECT_NEAR(up.x, along.x, 1e-5f);
        EXPECT_NEAR(up.y, along.y, 1e-5f);
    }
    // The last case left the part turned by 45 degrees, so a rotation of 0 shows that a launch
    // without direction resets it, not merely that it leaves it alone.
    wave.Init({0, 0}, {0, 0});
    EXPECT_EQ(part.transform().rotation(), 0) << "no direction: no turn";
}

// Stepped by a quarter second, so game time is exact: ending "strictly more than LifeTime after
// the launch" can be seen at the very frame.
TEST_F(SimpleProjectileTest, ALifetimeEndsTheShotStrictlyAfterItAndZeroOrLessNever) {
    struct Case {
        const char* what;
        float lifetime, durationMultiplier;
        int lastFrameAlive;  // -1: never ends
    } cases[] = {
        {"2 s at a duration of 1.5: still there at 3 s", 2, 1.5f, 12},
        {"1 s", 1, 1, 4},
        {"the default -1", -1, 2, -1},
        {"zero", 0, 1, -1},
    };
    PlayerBehavior& player = SpawnPlayer({0, -4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Init, because the factor is read only at launch. The default lifetime of -1
        // becomes -2 with a factor of 2 and still means no end.
        player.RecalculateDurationMultiplier(c.durationMultiplier);
        Shot shot(Make(0, c.lifetime));
        Watch(shot);
        shot.projectile->Init({0, 0}, {1, 0});
        int frames = 0;
        // The cap of 400 frames, 100 s, is what ends the loop for shots that have no lifetime.
        while (shot.projectile->gameObject().activeSelf() && frames < 400) {
            Steps(1);
            ++frames;
        }
        if (c.lastFrameAlive < 0) {
            EXPECT_TRUE(shot.projectile->gameObject().activeSelf()) << "100 s later";
            EXPECT_EQ(shot.finished, 0);
            shot.projectile->Clear();
        } else {
            // With 2 s x 1.5 the limit is 3 s. Frame 12 is exactly at 3 s, which is not yet more
            // than the limit, so the shot ends in frame 13.
            EXPECT_EQ(frames, c.lastFrameAlive + 1);
            EXPECT_EQ(shot.finished, 1);
        }
    }
}

TEST_F(SimpleProjectileTest, APiercingShotHitsEveryEnemyOnItsWayOnceAndASelfDestructingOneOnlyTheFirst) {
    struct Case {
        const char* what;
        bool selfDestructOnHit;
        int hits[3];
        bool flying;
        int finished;
    } cases[] = {
        {"piercing", false, {1, 1, 1}, true, 0},
        {"self-destructing", true, {1, 0, 0}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetBehavior* targets[3] = {&SpawnTarget({1, 0}), &SpawnTarget({2, 0}), &SpawnTarget({3, 0})};
        // At this speed the shot moves 0.01 units per 0.02 s frame and stays in contact with a
        // target over many frames. A hit count of 1 therefore proves that the contact is
        // remembered, not just brief.
        Shot shot(Make(0.5f));
        shot.projectile->selfDestructOnHit = c.selfDestructOnHit;
        Watch(shot);
        shot.projectile->Init({0, 0}, {1, 0});
        for (int i = 0; i < 500; ++i) runtime_.Step(1.0 / 50);  // 10 s: 5 units, through all three
        for (int t = 0; t < 3; ++t) EXPECT_EQ(targets[t]->hits, c.hits[t]) << "target " << t;
        EXPECT_EQ(shot.projectile->gameObject().activeSelf(), c.flying);
        EXPECT_EQ(shot.finished, c.finished);
        // The targets go, and a frame passes, before the next case puts new ones at the same
        // points.
        for (TargetBehavior* t : targets) engine::Object::Destroy(&t->gameObject());
        shot.projectile->Clear();
        Steps(1);
    }
}

TEST_F(SimpleProjectileTest, TwoEnemiesTouchedInOneStepOnlyTheFirstIsHitBySelfDestructingShot) {
    // Both targets sit at the same distance, on either side of the path, so the shot reaches them
    // in the same step. Which contact comes first is left open, hence the check on the sum.
    TargetBehavior& a = SpawnTarget({0.2f, 0.1f});
    TargetBehavior& b = SpawnTarget({0.2f, -0.1f});
    Shot shot(Make(1));
    Watch(shot);
    shot.projectile->Init({0, 0}, {1, 0});
    Steps(2);
    EXPECT_EQ(a.hits + b.hits, 1);
    EXPECT_EQ(shot.finished, 1);
}

TEST_F(SimpleProjectileTest, ItLeavesFromInsideThePlayerWithoutTouchingIt) {
    SpawnPlayer({0, 0});
    Shot shot(Make(0.1f));
    Watch(shot);
    // In one second the shot moves only 0.1 units and so stays over the player throughout. A shot
    // ends on its first hit by default, so being still active means the player was not counted as
    // one.
    shot.projectile->Init({0, 0.3f}, {1, 0});
    Steps(4);
    EXPECT_TRUE(shot.projectile->gameObject().activeSelf());
    EXPECT_EQ(shot.finished, 0);
}

TEST_F(SimpleProjectileTest, LeavingTheViewEndsTheShotSilently) {
    // The view is 5.6 x 10 units around the origin; the sprite is 1 unit wide; 2 units a frame.
    Shot shot(Make(8, -1, true));
    Watch(shot);
    shot.projectile->Init({0, 0}, {1, 0});
    // The right edge of the view is at 2.8. A sprite one unit wide centred at 2 covers 1.5 to 2.5
    // and is visible; centred at 4 it begins at 3.5 and is outside.
    int frames = 0;
    while (shot.projectile->gameObject().activeSelf() && frames < 20) {
        Steps(1);
        ++frames;
    }
    // Drawn at 2 (frame 1), out of view at 4 (frame 2), removed by the update of frame 3.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(shot.finished, 0);
}

TEST_F(SimpleProjectileTest, AShotLaunchedOutsideTheViewIsNotRemovedBeforeAFrameHasJudgedIt) {
    // Launched between frames just beyond the right edge, flying back in: the last frame never
    // drew it, which does not make it out of view.
    Shot shot(Make(8, -1, true));
    Watch(shot);
    // The sprite's left edge starts at 3.5, beyond the view's 2.8. Two frames of 2 units bring the
    // shot to the middle, which it only reaches if the first update does not remove it.
    shot.projectile->Init({4, 0}, {-1, 0});
    Steps(2);
    EXPECT_TRUE(shot.projectile->gameObject().activeSelf());
    EXPECT_NEAR(At(*shot.projectile).x, 0, 1e-5f);
}

TEST_F(SimpleProjectileTest, ClearEndsWithoutFinishingAndStopsTheScaleTweenAndTheParticles) {
    SimplePlayerProjectileBehavior& wave = Make(0);
    engine::GameObject& part = engine::GameObject::Create("Wave", &wave.transform());
    wave.rotatingPart = &part.transform();
    auto& sparks = engine::GameObject::Create("Sparks", &wave.transform()).AddComponent<engine::ParticleSystem>();
    // playOnAwake is off, so if the particles play after Init, the launch started them.
    sparks.SetSettings({.looping = true, .playOnAwake = false, .rateOverTime = 40});
    wave.particles = {&sparks};
    auto& trail = wave.gameObject().AddComponent<engine::TrailRenderer>();
    wave.trail = &trail;
    Shot shot(wave);
    Watch(shot);

    wave.Init({0, 0}, {1, 0});
    EXPECT_TRUE(sparks.isPlaying()) << "restarted at launch";
    Easing::IEasingCoroutine tween = wave.ScaleRotatingPart({0, 1, 0}, {1, 1, 0});
    EXPECT_TRUE(tween.IsActive());
    // The start value is applied by the call itself, before any frame has run, so the part never
    // shows its old scale.
    EXPECT_EQ(part.transform().localScale(), (Vector3{0, 1, 0}));
    runtime_.Step(0.125);
    EXPECT_NEAR(part.transform().localScale().x, 0.5f, 1e-4f) << "linear over 0.25 s";
    wave.Clear();
    EXPECT_FALSE(wave.gameObject().activeSelf());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sparks.isAlive()) << "stopped and emptied";
    EXPECT_EQ(shot.finished, 0);

    // Activated by hand, without a launch, and moved away, so that the trail has points from
    // elsewhere for the next Init to wipe.
    wave.gameObject().SetActive(true);
    wave.transform().SetPosition({3, 3, 0});
    Steps(1);
    EXPECT_GT(trail.positionCount(), 0);
    wave.Init({0, 0}, {1, 0});
    EXPECT_EQ(trail.positionCount(), 0) << "a launch starts the trail afresh";
    EXPECT_TRUE(sparks.isPlaying());
}

TEST_F(SimpleProjectileTest, ScalingTheRotatingPartTweensItOverAQuarterSecondAndWithoutOneDoesNothing) {
    SimplePlayerProjectileBehavior& plain = Make(0);
    Vector3 before = plain.transform().localScale();
    // The caller gets an inactive handle back instead of a tween, and the projectile's own scale
    // is not touched in place of the missing part.
    Easing::IEasingCoroutine none = plain.ScaleRotatingPart({0, 1, 0}, {1, 1, 0});
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(plain.transform().localScale(), before);

    SimplePlayerProjectileBehavior& wave = Make(0);
    engine::GameObject& part = engine::GameObject::Create("Wave", &wave.transform());
    wave.rotatingPart = &part.transform();
    wave.Init({0, 0}, {0, 1});
    // The easing is chosen on the returned handle, after the tween has been created. Halfway
    // through, SineOut gives sin(45 degrees), about 0.707, where the linear default would give
    // 0.5.
    wave.ScaleRotatingPart({0, 1, 0}, {1, 1, 0}).SetEasing(Easing::EasingType::SineOut);
    runtime_.Step(0.125);
    EXPECT_NEAR(part.transform().localScale().x, std::sin(0.5f * 3.14159265f / 2), 1e-3f) << "the caller's easing";
    runtime_.Step(0.125);
    // The two steps of 0.125 s add up to the full quarter second; one more frame makes sure the
    // tween has ended, so the final scale can be compared exactly.
    Steps(1);
    EXPECT_EQ(part.transform().localScale(), (Vector3{1, 1, 0}));
    // A second tween replaces the first instead of fighting it.
    Easing::IEasingCoroutine first = wave.ScaleRotatingPart({0, 0, 0}, {2, 2, 0});
    Easing::IEasingCoroutine second = wave.ScaleRotatingPart({0, 1, 0}, {1, 1, 0});
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
}

TEST_F(SimpleProjectileTest, AnEndedShotIsBackInItsPoolForTheNextLaunch) {
    engine::Prefab bolt("Test Bolt", [](engine::GameObject& root) {
        ProjectileBody(root);
        root.AddComponent<SimplePlayerProjectileBehavior>().lifetime = 0.5f;
    });
    Pool::PoolComponent<SimplePlayerProjectileBehavior> pool(bolt, 2);
    SimplePlayerProjectileBehavior* first = pool.GetEntity();
    first->Init({0, 0}, {1, 0});
    // Taken while the first shot is still flying, so the pool has to give out a different object.
    SimplePlayerProjectileBehavior* second = pool.GetEntity();
    EXPECT_NE(first, second);
    // The lifetime of 0.5 s is only reached after two steps and is exceeded in the third, at 0.75
    // s.
    Steps(3);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(pool.GetEntity(), first) << "the oldest free one again";
}

}  // namespace
}  // namespace Halcyon::testing
