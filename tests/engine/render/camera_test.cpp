/*
 * Checks how cameras map points between world, viewport and screen, which camera counts as main,
 * and how several cameras share one picture. The fixture supplies a first camera at depth 0; tests
 * resize the screen, move that camera or add others. Expected coordinates follow from the camera's
 * position, its orthographic size, which is half the view's height, and the aspect. The last test
 * renders a frame and reads pixels back.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

using CameraTest = RenderFixture;

// Allows a small difference per axis, since the conversions round in floating point.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraTest, ViewportAndScreenPointsFollowPositionSizeAndAspect) {
    Screen::SetSize(200, 100);  // landscape: aspect 2
    camera_->transform().SetPosition({2, 1, -10});
    camera_->SetOrthographicSize(5);
    EXPECT_FLOAT_EQ(camera_->aspect(), 2);
    // Size 5 gives a height of 10, and aspect 2 a width of 20. Centred on (2, 1), the view starts
    // at (2 - 10, 1 - 5) = (-8, -4).
    EXPECT_EQ(camera_->viewRect(), (Rect{-8, -4, 20, 10}));
    // The z of a viewport point is the distance from the camera: from -10 to 0 is 10.
    ExpectNear(camera_->WorldToViewportPoint({2, 1, 0}), {0.5f, 0.5f, 10});
    ExpectNear(camera_->WorldToViewportPoint({12, 6, 0}), {1, 1, 10});
    ExpectNear(camera_->ViewportToWorldPoint({0, 0, 10}), {-8, -4, 0});
    // x = -3 lies 5 of 20 units from the left edge, a quarter of 200 pixels, so 50; y is the
    // centre, 50 of 100.
    ExpectNear(camera_->WorldToScreenPoint({-3, 1, 0}), {50, 50, 10});
    // Screen y grows upwards: pixel row 100 is the top edge, world y = -4 + 10 = 6.
    ExpectNear(camera_->ScreenToWorldPoint({0, 100, 10}), {-8, 6, 0});

    camera_->SetAspect(1);  // fixed: no longer follows the screen
    Screen::SetSize(300, 100);
    EXPECT_FLOAT_EQ(camera_->aspect(), 1);
    camera_->ResetAspect();
    EXPECT_FLOAT_EQ(camera_->aspect(), 3);
}

TEST_F(CameraTest, PointsRoundTripThroughAPartialViewport) {
    Screen::SetSize(100, 100);
    camera_->SetRect({0.5f, 0, 0.5f, 1});  // the right half: 50x100 pixels
    EXPECT_EQ(camera_->pixelRect(), (PixelRect{50, 0, 50, 100}));
    // The aspect follows the camera's own 50x100 pixels, not the square screen.
    EXPECT_FLOAT_EQ(camera_->aspect(), 0.5f);
    // Different z values show that depth survives the round trip along with x and y.
    for (Vector3 w : {Vector3{0, 0, 3}, Vector3{-2.5f, 5, 0}, Vector3{1.25f, -4, 7}}) {
        ExpectNear(camera_->ViewportToWorldPoint(camera_->WorldToViewportPoint(w)), w);
        ExpectNear(camera_->ScreenToWorldPoint(camera_->WorldToScreenPoint(w)), w);
    }
    // The centre of the right half is 50 + 25 = 75 across.
    ExpectNear(camera_->WorldToScreenPoint({0, 0, 0}), {75, 50, 10});
}

TEST_F(CameraTest, RefusesSizesThatAreNotPositive) {
    LogCapture log;
    // Infinity and NaN are refused along with zero and negatives. The size stays at 5 and each
    // attempt logs its own error, hence four.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        camera_->SetOrthographicSize(bad);
        EXPECT_FLOAT_EQ(camera_->orthographicSize(), 5);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOfLowestDepth) {
    Camera& second = GameObject::Create("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_);  // equal depth: the first enabled
    second.SetDepth(-1);
    EXPECT_EQ(Camera::main(), &second);
    // A camera on an inactive object no longer counts, so main falls back to the first one in
    // spite of its higher depth.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), camera_);
}

// The draw order: by depth, equal depths in the order the cameras came (the fixture's camera,
// depth 0, came first).
TEST_F(CameraTest, AllCamerasComeByDepthWithTiesInCreationOrder) {
    std::vector<Camera*> made{camera_};
    // With the fixture's camera as made[0], the depths are 0, 2, 0, 2, -1, 0, -1. Depth -1 gives
    // entries 4 and 6, depth 0 gives 0, 2 and 5, depth 2 gives 1 and 3.
    for (float depth : {2.0f, 0.0f, 2.0f, -1.0f, 0.0f, -1.0f}) {
        Camera& c = GameObject::Create("Camera").AddComponent<Camera>();
        c.SetDepth(depth);
        made.push_back(&c);
    }
    std::vector<Camera*> all;
    Camera::GetAllCameras(all);
    std::vector<Camera*> expected{made[4], made[6], made[0], made[2], made[5], made[1], made[3]};
    EXPECT_EQ(all, expected);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    Sprite red = MakeSprite(SolidTexture(10, 10, {255, 0, 0, 255}));
    Spawn(red);
    // An overlay camera over the left half that clears to blue and sees nothing of layer 0.
    Camera& left = GameObject::Create("Left").AddComponent<Camera>();
    left.SetRect({0, 0, 0.5f, 1});
    left.SetDepth(1);
    left.SetBackgroundColor({0, 0, 1, 1});
    left.SetCullingMask(0);
    const Image& f = Frame();
    EXPECT_EQ(f.GetPixel(10, 10), (Color32{0, 0, 255, 255}));
    // The left camera's half ends at column 49, so the red sprite in the middle is cut there and
    // shows from column 50 on.
    EXPECT_EQ(f.GetPixel(49, 50), (Color32{0, 0, 255, 255}));  // drawn over by the later camera
    EXPECT_EQ(f.GetPixel(50, 50), (Color32{255, 0, 0, 255}));
    // Outside both the sprite and the left camera's half, the first camera's black background
    // remains.
    EXPECT_EQ(f.GetPixel(90, 90), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
