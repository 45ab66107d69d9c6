#include "game/abilities/projectiles/camera_space_projectile.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/game/abilities/projectiles/projectile_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::CameraSpaceProjectile;
using engine::Vector2;
using engine::Vector3;

// A square of `half` around its position, as a rolling boulder gives its bounds.
class SquareProjectile : public CameraSpaceProjectile {
public:
    float half = 0.5f;
    engine::Rect GetBounds() const override {
        Vector3 p = transform().position();
        return {p.x - half, p.y - half, 2 * half, 2 * half};
    }
};

class CameraSpaceProjectileTest : public ProjectileFixture {
protected:
    // A 10 x 10 view around the origin.
    CameraSpaceProjectileTest() { camera_->SetAspect(1); }

    SquareProjectile& Make(Vector2 at, Vector2 direction, float speed = 0) {
        engine::GameObject& object = engine::GameObject::Create("Boulder");
        ProjectileBody(object, 0.5f);
        auto& projectile = object.AddComponent<SquareProjectile>();
        object.transform().SetPosition({at.x, at.y, 0});
        projectile.Direction = {direction.x, direction.y, 0};
        projectile.Speed = speed;
        return projectile;
    }
    static Vector2 At(const SquareProjectile& p) { return Vector2(p.transform().position()); }
};

// Speed 0 isolates the edge correction: every case starts where it is and gets one frame.
TEST_F(CameraSpaceProjectileTest, EachSideTurnsAProjectileHeadingOutAndEveryOvershootIsTakenBack) {
    struct Case {
        const char* what;
        Vector2 at, direction;
        Vector2 expectedAt, expectedDirection;
    } cases[] = {
        {"inside", {1, 1}, {1, 0}, {1, 1}, {1, 0}},
        {"touching the right edge is inside", {4.5f, 0}, {1, 0}, {4.5f, 0}, {1, 0}},
        {"right, heading out", {4.75f, 0}, {1, 0}, {4.5f, 0}, {-1, 0}},
        {"right, heading back already: not turned, still taken back", {4.75f, 0}, {-1, 0}, {4.5f, 0}, {-1, 0}},
        {"left, heading out", {-5, 0}, {-1, 0}, {-4.5f, 0}, {1, 0}},
        {"top, heading out", {0, 5}, {0, 1}, {0, 4.5f}, {0, -1}},
        {"bottom, heading out", {0, -4.6f}, {0, -1}, {0, -4.5f}, {0, 1}},
        // Taken back along the turned direction: 0.25 across is 0.5 along at a slope of 2.
        {"right, slanting", {4.75f, 0}, {0.5f, 1}, {4.5f, 0.5f}, {-0.5f, 1}},
        // The vertical test reads the bounds taken before the horizontal take-back moved it up,
        // so a corner is settled over two frames: here it is still 0.25 above the top.
        {"a corner: both axes turn at once", {4.75f, 4.75f}, {1, 1}, {4.25f, 4.75f}, {-1, -1}},
        // Along its direction it could never come back, so straight back instead.
        {"beyond the right edge, flying along it", {5, 0}, {0, 1}, {4.5f, 0}, {0, 1}},
        {"beyond the bottom, flying along it", {0, -5.5f}, {-1, 0}, {0, -4.5f}, {-1, 0}},
    };
    Steps(1);  // the camera settles
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SquareProjectile& p = Make(c.at, c.direction);
        Steps(1);
        EXPECT_NEAR(At(p).x, c.expectedAt.x, 1e-5f);
        EXPECT_NEAR(At(p).y, c.expectedAt.y, 1e-5f);
        EXPECT_EQ(Vector2(p.Direction), c.expectedDirection);
        engine::Object::Destroy(&p.gameObject());
    }
}

TEST_F(CameraSpaceProjectileTest, TheFieldsBorderIsTheWallWhereItIsNearerThanTheView) {
    StartField(StageType::Rect, WorldFixture::Layout(12, 16, {}));  // x from -6 to 6
    MoveTarget({4, 0});                                             // the view: x from -1 to 9
    Steps(1);
    struct Case {
        const char* what;
        Vector2 at, direction;
        Vector2 expectedAt, expectedDirection;
    } cases[] = {
        {"the field's right border", {5.75f, 0}, {1, 0}, {5.5f, 0}, {-1, 0}},
        {"the view's left edge", {-0.75f, 0}, {-1, 0}, {-0.5f, 0}, {1, 0}},
        {"inside both", {2, 0}, {1, 0}, {2, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SquareProjectile& p = Make(c.at, c.direction);
        Steps(1);
        EXPECT_NEAR(At(p).x, c.expectedAt.x, 1e-5f);
        EXPECT_NEAR(At(p).y, c.expectedAt.y, 1e-5f);
        EXPECT_EQ(Vector2(p.Direction), c.expectedDirection);
        engine::Object::Destroy(&p.gameObject());
    }
}

// At a corner one axis may stay out by a frame's flight until the next frame (see above), never more.
TEST_F(CameraSpaceProjectileTest, ItBouncesAroundTheViewForeverAndNeverLeavesIt) {
    Steps(1);
    constexpr float kSpeed = 7, kFrame = 1.0f / 60, kSlack = kSpeed * kFrame + 1e-4f;
    SquareProjectile& p = Make({0, 0}, {0.6f, 0.8f}, kSpeed);
    for (int frame = 0; frame < 2000; ++frame) {
        runtime_.Step(kFrame);
        engine::Rect r = p.GetBounds();
        ASSERT_GE(r.x, -5 - kSlack) << "frame " << frame;
        ASSERT_LE(r.xMax(), 5 + kSlack) << "frame " << frame;
        ASSERT_GE(r.y, -5 - kSlack) << "frame " << frame;
        ASSERT_LE(r.yMax(), 5 + kSlack) << "frame " << frame;
    }
    EXPECT_NEAR(Vector2(p.Direction).magnitude(), 1, 1e-5f) << "turning keeps the speed";
}

TEST_F(CameraSpaceProjectileTest, ThePlayersProjectileSpeedIsReadEveryFrame) {
    PlayerBehavior& player = SpawnPlayer({0, -4});
    Steps(1);
    SquareProjectile& p = Make({-3, 0}, {1, 0}, 2);
    Steps(1);
    EXPECT_NEAR(At(p).x, -3 + 2 * kStep, 1e-5f);
    player.RecalculateProjectileSpeedMultiplier(3);
    Steps(1);
    EXPECT_NEAR(At(p).x, -3 + 2 * kStep + 6 * kStep, 1e-5f) << "in flight, the new multiplier counts";
}

TEST_F(CameraSpaceProjectileTest, InitGivesAFreshEffectList) {
    SquareProjectile& p = Make({0, 0}, {1, 0});
    p.AddEffect(nullptr);
    ASSERT_EQ(p.Effects().size(), 1u);
    p.Init();
    EXPECT_TRUE(p.Effects().empty());
}

}  // namespace
}  // namespace Halcyon::testing
