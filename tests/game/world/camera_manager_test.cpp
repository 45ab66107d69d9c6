/*
 * Checks the camera that follows a target and the static queries that describe its view: bounds,
 * tests for points beyond an edge, and random points inside or outside. The fixture supplies the
 * camera, its manager, the target and the stage. Moving the target or changing the aspect shows in
 * the queries after a frame has run, so the tests call Frames before reading them, while SetSize
 * takes effect at once. The queries also have to answer when no camera is alive.
 */
#include "game/world/camera_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using engine::Vector2;

class CameraManagerTest : public WorldFixture {};

// Moves the target in its own LateUpdate, which the camera must still follow that frame.
class LateMover : public engine::Behaviour {
public:
    Vector2 to;
    void LateUpdate() override { transform().SetPosition({to.x, to.y, 0}); }
};

TEST_F(CameraManagerTest, FollowsItsTargetAtItsOffsetInTheSameFrameEvenAfterLateMoves) {
    // The mover acts in LateUpdate, so a camera that followed earlier in the frame would still be
    // at the old position after the single frame below.
    target_->gameObject().AddComponent<LateMover>().to = {3, -2};
    Frames(1);
    EXPECT_EQ(CameraManager::Position(), (Vector2{3, -2}));
    EXPECT_EQ(cameraManager_->transform().position().z, -10) << "the offset keeps the camera's depth";
    // A new target is followed at the offset the camera has from it when it is given.
    engine::Transform& other = engine::GameObject::Create("Other").transform();
    // The order matters: the offset is taken when SetTarget is called. With the camera at (3, -2)
    // and the target at (10, 10) it is (-7, -12), so a move to (11, 12) brings the camera to (4,
    // 0).
    other.SetPosition({10, 10, 0});
    cameraManager_->SetTarget(other);
    other.SetPosition({11, 12, 0});
    Frames(1);
    EXPECT_EQ(CameraManager::Position(), (Vector2{4, 0}));
}

TEST_F(CameraManagerTest, BoundsComeFromTheSizeAndTheScreensAspect) {
    MoveTarget({1, 2});
    Frames(1);
    EXPECT_EQ(CameraManager::HalfHeight(), 5);
    // The width follows from the height: 5 * 54 / 96 is 2.8125, and the side bounds lie that far
    // from the target's x of 1.
    EXPECT_FLOAT_EQ(CameraManager::HalfWidth(), 5 * 54.0f / 96.0f);
    EXPECT_FLOAT_EQ(CameraManager::LeftBound(), 1 - 2.8125f);
    EXPECT_FLOAT_EQ(CameraManager::RightBound(), 1 + 2.8125f);
    EXPECT_EQ(CameraManager::TopBound(), 7);
    EXPECT_EQ(CameraManager::BottomBound(), -3);
}

TEST_F(CameraManagerTest, PointsOnAnEdgeAreInsideAndBeyondOneTheDistanceIsHowFar) {
    camera_->SetAspect(1);  // a 10 x 10 view at the origin
    Frames(1);
    struct Case {
        const char* what;
        Vector2 point;
        int crossed;  // 0 right, 1 left, 2 top, 3 bottom, -1 none
        float distance;
    } cases[] = {
        {"centre", {0, 0}, -1, 0},         {"right edge", {5, 1}, -1, 0},     {"left edge", {-5, 1}, -1, 0},
        {"top edge", {2, 5}, -1, 0},        {"bottom edge", {2, -5}, -1, 0},   {"corner", {5, 5}, -1, 0},
        {"beyond right", {5.5f, 0}, 0, 0.5f}, {"beyond left", {-7, 0}, 1, 2}, {"beyond top", {0, 5.25f}, 2, 0.25f},
        {"beyond bottom", {0, -6}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from -1 shows that a query writes 0 when the point is not beyond its side,
        // instead of leaving the value alone.
        float d[4] = {-1, -1, -1, -1};
        // The calls stand in the order of the numbers in crossed, since the loop below compares
        // them by index.
        bool out[4] = {CameraManager::IsPointOutsideCameraRight(c.point, d[0]),
                       CameraManager::IsPointOutsideCameraLeft(c.point, d[1]),
                       CameraManager::IsPointOutsideCameraTop(c.point, d[2]),
                       CameraManager::IsPointOutsideCameraBottom(c.point, d[3])};
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(out[side], side == c.crossed) << "side " << side;
            EXPECT_EQ(d[side], side == c.crossed ? c.distance : 0) << "side " << side;
        }
        // The overload without a distance has to agree with the one that reports it.
        EXPECT_EQ(CameraManager::IsPointOutsideCameraRight(c.point), c.crossed == 0);
    }
}

TEST_F(CameraManagerTest, SetSizeMovesTheWidthTheBoundsAndTheDarknessAtOnce) {
    auto& dark = engine::GameObject::Create("Darkness").AddComponent<engine::SpriteRenderer>();
    Solid("test_dark", 1, 1, kNothing);
    dark.SetSprite(engine::Sprite::Find("test_dark"));
    cameraManager_->spotlightShadowRenderer = &dark;
    Frames(1);
    // The darkness covers the full view, twice the half sizes: 5.625 by 10 here, and 9 by 16 once
    // the half height is 8.
    EXPECT_EQ(dark.size(), (Vector2{5.625f, 10}));
    // No frame runs after this call, so the checks below fail if a value is refreshed only by the
    // next update.
    cameraManager_->SetSize(8);
    EXPECT_EQ(CameraManager::HalfHeight(), 8);
    EXPECT_FLOAT_EQ(CameraManager::HalfWidth(), 4.5f);
    EXPECT_FLOAT_EQ(CameraManager::RightBound(), 4.5f);
    EXPECT_EQ(CameraManager::BottomBound(), -8);
    EXPECT_EQ(dark.size(), (Vector2{9, 16}));
}

TEST_F(CameraManagerTest, InitColoursTheSpotAndTheDarknessWithTheStagesColours) {
    auto& spot = engine::GameObject::Create("Spot").AddComponent<engine::SpriteRenderer>();
    auto& dark = engine::GameObject::Create("Darkness").AddComponent<engine::SpriteRenderer>();
    cameraManager_->spotlightRenderer = &spot;
    cameraManager_->spotlightShadowRenderer = &dark;
    // The alphas differ from 1 and from each other, so a lost alpha or swapped colours would show.
    stage_.spotlightColor = engine::Color{1, 0.9f, 0.7f, 0.5f};
    stage_.spotlightShadowColor = engine::Color{0.05f, 0.1f, 0.05f, 0.8f};
    cameraManager_->Init(stage_);
    EXPECT_EQ(spot.color(), stage_.spotlightColor);
    EXPECT_EQ(dark.color(), stage_.spotlightShadowColor);
}

TEST_F(CameraManagerTest, RandomPointsOutsideLieOnThePaddedFrameWithEdgesChosenByTheirLength) {
    struct Case {
        float aspect;
        // The sides have the view's height and the other two edges its width, which is a times as
        // long. At an aspect of 0.5 the share is 1 / 1.5, or two thirds.
        float sideShare;  // a side edge is chosen 1 / (a + 1) of the time
    } cases[] = {{1, 0.5f}, {0.5f, 2.0f / 3}, {2, 1.0f / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        camera_->SetAspect(c.aspect);
        MoveTarget({3, -1});
        Frames(1);
        // Seeding inside the loop gives each aspect the same sequence, whatever the rows before it
        // have drawn.
        engine::Random::InitState(7);
        const float padding = 0.5f;
        float left = CameraManager::LeftBound() - padding, right = CameraManager::RightBound() + padding;
        float bottom = CameraManager::BottomBound() - padding, top = CameraManager::TopBound() + padding;
        int sides = 0, n = 6000;
        for (int i = 0; i < n; ++i) {
            Vector2 p = CameraManager::GetRandomPointOutsideCamera(padding);
            // Exact comparison works because a point on an edge takes that edge's value unchanged;
            // the expected edges must therefore be computed as bound and padding in the same way.
            // A corner counts as a side.
            bool onSide = p.x == left || p.x == right, onTopOrBottom = p.y == top || p.y == bottom;
            ASSERT_TRUE(onSide || onTopOrBottom) << p.x << "," << p.y;
            ASSERT_TRUE(left <= p.x && p.x <= right && bottom <= p.y && p.y <= top);
            sides += onSide;
        }
        // With 6000 draws the share varies by about 0.0065, so 0.025 is close to four standard
        // deviations.
        EXPECT_NEAR(float(sides) / float(n), c.sideShare, 0.025f);
    }
}

TEST_F(CameraManagerTest, RandomPointsInsideStayWithinThePaddedView) {
    MoveTarget({-4, 9});
    Frames(1);
    // Both start far past the view on the wrong side, so the first point replaces them.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        Vector2 p = CameraManager::GetPointInsideCamera(1);
        ASSERT_GE(p.x, CameraManager::LeftBound() + 1);
        ASSERT_LE(p.x, CameraManager::RightBound() - 1);
        ASSERT_GE(p.y, CameraManager::BottomBound() + 1);
        ASSERT_LE(p.y, CameraManager::TopBound() - 1);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
    // The padded width is 2 * (2.8125 - 1) = 3.625, and the points must span 95% of it. This
    // catches points that are valid but bunched together.
    EXPECT_GT(maxX - minX, 2 * (CameraManager::HalfWidth() - 1) * 0.95f) << "the whole width is used";
}

TEST_F(CameraManagerTest, WithoutALiveCameraTheQueriesDescribeAnEmptyViewAtTheOrigin) {
    engine::Object::Destroy(&cameraManager_->gameObject());
    Frames(1);
    EXPECT_FALSE(CameraManager::instance);
    EXPECT_EQ(CameraManager::HalfWidth(), 0);
    EXPECT_EQ(CameraManager::Position(), (Vector2{}));
    float d = -1;
    // With every bound at 0, a point at x = -1 is 1 beyond the left edge, so callers get a defined
    // answer instead of a crash.
    EXPECT_TRUE(CameraManager::IsPointOutsideCameraLeft({-1, 0}, d));
    EXPECT_EQ(d, 1);
}

}  // namespace
}  // namespace Halcyon::testing
