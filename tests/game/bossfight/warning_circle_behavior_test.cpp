/*
 * Plays the pooled warning circle in a stepped world and checks its growth, its hold, its callback
 * and the way it follows a target. Play starts an animation from size zero that ends by calling
 * back and hiding the circle, which hands it back to the pool; Follow moves the circle
 * independently of that and lasts until it is stopped, the circle is taken back or the target is
 * destroyed. The tests take circles from one small pool, so an object can come round again and
 * must not carry over its earlier state.
 */
#include "game/bossfight/warning_circle_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/pool/pools_manager.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::WarningCircleBehavior;
using engine::Vector2;
using engine::Vector3;

class WarningCircleTest : public WorldFixture {
protected:
    // A quarter second is exact in binary, so summed steps hit times such as 3.0 without rounding.
    static constexpr double kStep = 0.25;

    // Runs before the first fixture is constructed, which matters because the constructor below
    // already takes the circle's template from the loaded catalogues.
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    WarningCircleTest() : pool_(Catalogues::Get().templates.Get(Bossfight::kWarningCircleTemplate), 1) {}

    // Places the circle without starting it; the test calls Play or Follow itself.
    WarningCircleBehavior& Circle(Vector2 at = {}) {
        WarningCircleBehavior& circle = *pool_.GetEntity();
        circle.transform().SetPosition({at.x, at.y, 0});
        return circle;
    }
    static Vector2 Drawn(const WarningCircleBehavior& circle) { return circle.sprite->size(); }
    void Steps(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) runtime_.Step(dt);
    }

    Pool::PoolComponent<WarningCircleBehavior> pool_;
};

TEST_F(WarningCircleTest, ACircleGrowsToItsSizeHoldsThenCallsBackAndHides) {
    WarningCircleBehavior& circle = Circle();
    // Stands for not called yet.
    double calledAt = -1;
    bool activeWhenCalled = false;
    circle.Play(2, 1, 2, [&] {
        calledAt = engine::Time::time();
        activeWhenCalled = circle.gameObject().activeSelf();
    });
    EXPECT_EQ(Drawn(circle), (Vector2{0, 0}));
    Steps(2);  // half way, on a sine-out curve: sin(pi/4) of the way
    // Half the growing time gives sin(pi/4), about 0.707 of the full size: 1.414 wide and 0.707
    // high.
    float half = 2 * std::sin(std::numbers::pi_v<float> / 4);
    EXPECT_NEAR(Drawn(circle).x, half, 1e-3f);
    EXPECT_NEAR(Drawn(circle).y, half / 2, 1e-3f) << "an ellipse twice as wide as high";
    Steps(2);
    EXPECT_EQ(Drawn(circle), (Vector2{2, 1})) << "grown after 1 s";
    // Eleven steps so far make 2.75 s, one short of the end. The two that follow reach 3.0 s,
    // where the callback is due, and one step beyond.
    Steps(7);
    EXPECT_EQ(calledAt, -1) << "still holding at 2.75 s";
    EXPECT_TRUE(circle.IsPlaying());
    Steps(2);
    EXPECT_DOUBLE_EQ(calledAt, 3.0) << "1 s of growth and 2 s of stay";
    EXPECT_TRUE(activeWhenCalled) << "called just before it hides";
    EXPECT_FALSE(circle.gameObject().activeSelf()) << "back in its pool";
    EXPECT_FALSE(circle.IsPlaying());
}

TEST_F(WarningCircleTest, PlayingAgainRestartsTheCircleAndOnlyTheNewCallbackComes) {
    WarningCircleBehavior& circle = Circle();
    int first = 0, second = 0;
    circle.Play(2, 1, 1, [&] { ++first; });
    Steps(6);  // 1.5 s: holding
    // Restarted at 1.5 s, half a second before the first callback was due. The eight steps that
    // follow run well past that moment, so a leftover timer would raise first.
    circle.Play(4, 1, 1, [&] { ++second; });
    EXPECT_EQ(Drawn(circle), (Vector2{0, 0})) << "from nothing again";
    Steps(4);
    EXPECT_EQ(Drawn(circle), (Vector2{4, 2}));
    Steps(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // No callback at all is fine too.
    WarningCircleBehavior& quiet = Circle();
    quiet.Play(1, 0.5f, 0.5f, nullptr);
    // Growth and stay add up to 1 s, and 1.25 s leaves one step to spare.
    Steps(5);
    EXPECT_FALSE(quiet.gameObject().activeSelf());
}

TEST_F(WarningCircleTest, ACircleTakenBackEarlyNeverCallsBackAndStopsFollowing) {
    WarningCircleBehavior& circle = Circle();
    int called = 0;
    target_->SetPosition({3, 3, 0});
    // A drag of 1 would pin the circle to the target at (3, 3), which makes leftover following
    // easy to see at the end of the test.
    circle.Follow(*target_, {}, 1);
    circle.Play(2, 1, 1, [&] { ++called; });
    Steps(2);
    pool_.DisableAllEntities();
    EXPECT_FALSE(circle.IsFollowing());
    // Three seconds is longer than the 2 s the animation would have needed, so a timer that
    // outlived the recall would have fired.
    Steps(12);
    EXPECT_EQ(called, 0);
    // Taken out again it plays afresh and stays where it is put.
    WarningCircleBehavior& again = Circle({-1, -1});
    EXPECT_EQ(&again, &circle);
    // One step is enough to show it: a circle still following would have jumped to (3, 3).
    Steps(1);
    EXPECT_EQ(Vector2(again.transform().position()), (Vector2{-1, -1}));
}

// A frame moves the circle by the drag's share of the way to target plus offset, which is (4, 1)
// here. Drag 0.5 gives (2, 0.5). The drag is clamped to 0..1; unclamped, 3 would overshoot to (12,
// 3) and -1 would back away to (-4, -1).
TEST_F(WarningCircleTest, AFollowingCircleTrailsItsTargetByItsDrag) {
    struct Case {
        const char* what;
        float drag;
        Vector2 afterOneFrame;  // the target 4 units to the right, offset 1 up
    } cases[] = {
        {"drag 1 sticks to the target plus offset", 1, {4, 1}},
        {"drag 0.5 goes half way each frame", 0.5f, {2, 0.5f}},
        {"a drag above 1 is taken as 1", 3, {4, 1}},
        {"a negative drag is taken as 0", -1, {0, 0}},
    };
    for (const Case& c : cases) {
        target_->SetPosition({4, 0, 0});
        WarningCircleBehavior& circle = Circle({0, 0});
        circle.Follow(*target_, {0, 1, 0}, c.drag);
        Steps(1, 1.0 / 60);
        Vector2 at(circle.transform().position());
        EXPECT_NEAR(at.x, c.afterOneFrame.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, c.afterOneFrame.y, 1e-5f) << c.what;
        // Hiding the circle frees it for the next row.
        circle.gameObject().SetActive(false);
    }
    // Stuck on, it stays exactly on a moving target.
    WarningCircleBehavior& circle = Circle({0, 0});
    circle.Follow(*target_, {0.5f, -0.5f, 0}, 1);
    for (int i = 0; i < 10; ++i) {
        // Moved before the step, so the circle has to catch up within the same frame and not one
        // behind.
        target_->SetPosition({float(i), float(2 * i), 0});
        Steps(1, 1.0 / 60);
        EXPECT_EQ(circle.transform().position(), (Vector3{float(i) + 0.5f, float(2 * i) - 0.5f, 0}));
    }
    circle.StopFollowing();
    target_->SetPosition({50, 50, 0});
    Steps(1, 1.0 / 60);
    // The last pass put the target at (9, 18), and the offset of (0.5, -0.5) makes that (9.5,
    // 17.5).
    EXPECT_EQ(Vector2(circle.transform().position()), (Vector2{9.5f, 17.5f})) << "left where it was";
}

TEST_F(WarningCircleTest, AFollowedTargetThatIsDestroyedEndsTheFollowing) {
    engine::GameObject& boss = engine::GameObject::Create("Boss");
    WarningCircleBehavior& circle = Circle({1, 1});
    circle.Follow(boss.transform(), {}, 1);
    // The destroyed boss is still there for the first frame, so the circle gets to its position at
    // the origin before the following ends.
    engine::Object::Destroy(&boss);
    Steps(2, 1.0 / 60);
    EXPECT_FALSE(circle.IsFollowing());
    EXPECT_EQ(Vector2(circle.transform().position()), (Vector2{0, 0})) << "it reached the boss before it went";
}

TEST_F(WarningCircleTest, TheCircleWaitsOnGameTime) {
    WarningCircleBehavior& circle = Circle();
    int called = 0;
    circle.Play(2, 0.5f, 0.5f, [&] { ++called; });
    engine::Time::SetTimeScale(0);
    // Three seconds of steps would be plenty for a circle that needs 1 s, but at time scale 0 no
    // game time passes.
    Steps(12);
    EXPECT_EQ(called, 0) << "frozen with the game";
    EXPECT_EQ(Drawn(circle), (Vector2{0, 0}));
    // With the clock running again, four steps supply the full second, so the circle carries on
    // from where it was frozen.
    engine::Time::SetTimeScale(1);
    Steps(4);
    EXPECT_EQ(called, 1);
}

TEST_F(WarningCircleTest, TheStageKeepsItsCirclesInThePoolNamedWarningCircle) {
    auto& pools = engine::GameObject::Create("Pools").AddComponent<Pool::PoolsManager>(std::vector<Pool::PoolData>{
        {Bossfight::kWarningCirclePool, Catalogues::Get().templates.Get(Bossfight::kWarningCircleTemplate), 2}});
    // Looked up by the literal text instead of the constant, so changing the pool's name fails
    // here.
    auto* circle = pools.GetEntity<WarningCircleBehavior>("Warning Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->sprite->drawMode(), engine::SpriteDrawMode::Sliced) << "drawn at the size it is given";
}

}  // namespace
}  // namespace Halcyon::testing
