/*
 * Checks boss arena fences, a ring and a box: where their links stand, how they rise and draw, and
 * how the fences answer position queries. Two helpers build a fence in a fixed order, fields first
 * and Init last, and the tests then call SpawnFence, read the link list by index and call
 * RemoveFence. The first tests drive a fence directly. The later ones go through
 * StageFieldManager, which picks the centre, may resize the fence and holds the player and enemy
 * shots to it. Expected values come from plain geometry, so a change to the link order, the
 * rounding or the edge rules shows up as a failed number.
 */
#include "game/world/boss_fence_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/fence_link_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using engine::Vector2;
using Side = BossFenceBehavior::ClosestBorder;

// A link as the fence templates make it: a rising part with a renderer under a bare root.
engine::Prefab TestLink() {
    // The position tests read the root, while the drawing-order test reads the renderer on the
    // child through post, so both references have to be set here.
    return engine::Prefab("Test Link", [](engine::GameObject& root) {
        engine::GameObject& foot = engine::GameObject::Create("Foot", &root.transform());
        auto& link = root.AddComponent<FenceLinkBehavior>();
        link.look = &foot.transform();
        link.post = &foot.AddComponent<engine::SpriteRenderer>();
    });
}

class BossFenceTest : public WorldFixture {
protected:
    // A fixed seed makes the random-point test draw the same points on every run, so it cannot
    // pass one time and fail the next.
    BossFenceTest() { engine::Random::InitState(7); }

    // The fields are set before Init so that it works from the test's values. At the default
    // spacing of 1 the link count is the circumference rounded up. The object is inactive when
    // Init runs, and a fence from StageFieldManager::CreateFence is inactive too.
    CircleFenceBehavior& Circle(float radius, float spacing = 1) {
        auto& fence = engine::GameObject::Create("Round Fence").AddComponent<CircleFenceBehavior>();
        fence.fenceLink = TestLink();
        fence.linkDistance = spacing;
        fence.radius = radius;
        fence.gameObject().SetActive(false);
        fence.Init();
        return fence;
    }
    RectFenceBehavior& Rect(float width, float height, float spacing = 1) {
        auto& fence = engine::GameObject::Create("Rect Fence").AddComponent<RectFenceBehavior>();
        fence.fenceLink = TestLink();
        fence.linkDistance = spacing;
        fence.width = width;
        fence.height = height;
        fence.gameObject().SetActive(false);
        fence.Init();
        return fence;
    }
    // Keeps the order of FenceLinks, since several tests tie an index to a place on the fence.
    static std::vector<Vector2> LinkPositions(const BossFenceBehavior& fence) {
        std::vector<Vector2> out;
        for (const engine::Ref<engine::GameObject>& link : fence.FenceLinks())
            out.emplace_back(link->transform().position());
        return out;
    }
    // Adds each link's own active flag as 0 or 1. Links already handed back are no longer in
    // FenceLinks and so are not counted.
    static int ActiveLinks(const BossFenceBehavior& fence) {
        int active = 0;
        for (const engine::Ref<engine::GameObject>& link : fence.FenceLinks()) active += link->activeSelf();
        return active;
    }
    // Compares each axis with a small tolerance, because positions built from rotations in floats
    // rarely match to the last bit.
    static void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }
};

// --- links --------------------------------------------------------------------------------------

TEST_F(BossFenceTest, ARingOfRadiusFiveWithLinksOneApartHas32LinksAQuarterTurnOf8Apart) {
    CircleFenceBehavior& fence = Circle(5);
    EXPECT_EQ(fence.FencePoolSize(), 32) << "the ceiling of 2 pi 5";
    fence.SpawnFence({1, 2});
    std::vector<Vector2> links = LinkPositions(fence);
    ASSERT_EQ(links.size(), 32u);
    ExpectNear(links[0], {1, 7}, "the first link stands straight above the centre");
    for (size_t i = 0; i < links.size(); ++i) {
        // 360 degrees over 32 links is 11.25. Link 8 is thus turned by 90 degrees and stands at
        // (-4, 2), level with the centre on the left. The real gap along the arc is 31.42 / 32, a
        // little under the requested 1, so the ring closes evenly.
        float degrees = 11.25f * float(i);
        Vector2 expected = Vector2{1, 2} + Vector2::Rotate({0, 1}, degrees) * 5;
        ExpectNear(links[i], expected, "link " + std::to_string(i) + ", counter-clockwise");
    }
    // The loop takes its expectation from Vector2::Rotate, so a fence using the same call would
    // agree with it whichever way that turns. This line pins the direction on its own.
    EXPECT_LT(links[1].x, 1) << "counter-clockwise from the top goes left first";
    EXPECT_EQ(fence.Center(), (Vector2{1, 2}));
}

TEST_F(BossFenceTest, ABoxCountsItsLinksPerSideRoundingHalvesToEven) {
    // The 2.5 by 3.5 box tells the rounding rules apart: half to even gives 2 and 4, half up would
    // give 3 and 4. With a spacing of 0.6 the sides divide into 5.4 / 0.6 = 9 and 8.4 / 0.6 = 14,
    // where cutting off the fraction could lose a link to float error.
    struct Case {
        float width, height, spacing;
        int across, down;  // links per horizontal and per vertical side
    } cases[] = {
        {10, 6, 1, 10, 6},
        {2.5f, 3.5f, 1, 2, 4},  // halves go to the even neighbour
        {5.4f, 8.4f, 0.6f, 9, 14},
        {3.4f, 1.6f, 1, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        RectFenceBehavior& fence = Rect(c.width, c.height, c.spacing);
        EXPECT_EQ(fence.HoryzontalCount(), c.across);
        EXPECT_EQ(fence.VerticalCount(), c.down);
        EXPECT_EQ(fence.FencePoolSize(), 2 * (c.across + c.down));
        fence.SpawnFence({});
        // The links really placed must use up the computed pool size exactly, for example 2 * (2 +
        // 4) = 12 for the second box.
        EXPECT_EQ(int(fence.FenceLinks().size()), 2 * (c.across + c.down));
    }
}

TEST_F(BossFenceTest, ABoxsLinksStartAtItsLeftAndBottomEdges) {
    // Centred on (2, 1), the box spans x from -3 to 7 and y from -2 to 4. Ten links across fill
    // indices 0 to 19, even ones on top and odd ones at the bottom. From 20 on the even indices
    // are the right column and the odd ones up to 29 the left, which has one link fewer; index 31
    // is the last corner.
    RectFenceBehavior& fence = Rect(10, 6);
    fence.SpawnFence({2, 1});
    std::vector<Vector2> links = LinkPositions(fence);
    ASSERT_EQ(links.size(), 32u);
    // Top and bottom in pairs from the left edge, then left and right in pairs from the bottom
    // (the left column leaves the bottom-left corner to the bottom row), then the top-right corner.
    ExpectNear(links[0], {-3, 4}, "top, first");
    // The bottom row owns the bottom-left corner but stops a spacing short of the right edge, so
    // the bottom-right corner belongs to the right column's first link.
    ExpectNear(links[1], {-3, -2}, "bottom, first");
    ExpectNear(links[18], {6, 4}, "top, last: one spacing short of the right edge");
    ExpectNear(links[20], {7, -2}, "right, first");
    ExpectNear(links[21], {-3, -1}, "left, first: a spacing above the corner");
    ExpectNear(links[30], {7, 3}, "right, last");
    ExpectNear(links[31], {7, 4}, "the top-right corner");
}

// Every corner has its post, and no point has two.
TEST_F(BossFenceTest, ABoxHasAPostAtEachCornerAndNeverTwoInOnePlace) {
    for (Vector2 size : {Vector2{10, 6}, Vector2{5.4f, 8.4f}, Vector2{3, 3}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        // A spacing of 0.6 splits 5.4 and 8.4 into whole steps, 9 and 14. The exact float
        // comparison works because size.x holds the same literal unchanged.
        RectFenceBehavior& fence = Rect(size.x, size.y, size.x == 5.4f ? 0.6f : 1);
        fence.SpawnFence({1, 1});
        std::vector<Vector2> links = LinkPositions(fence);
        for (Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}}) {
            // The signs pick a corner and half the size gives its distance: for the 10 by 6 box
            // around (1, 1), the signs (1, 1) lead to (6, 4).
            Vector2 at = Vector2{1, 1} + Vector2{corner.x * size.x / 2, corner.y * size.y / 2};
            EXPECT_TRUE(std::any_of(links.begin(), links.end(), [at](Vector2 l) { return (l - at).magnitude() < 1e-4f; }))
                << "no post at " << at.x << ", " << at.y;
        }
        // Compares each pair once. The limit of 1e-3 lies above the corner tolerance of 1e-4 and
        // far below the smallest spacing of 0.6, so only a doubled post can fail it.
        for (size_t a = 0; a < links.size(); ++a)
            for (size_t b = a + 1; b < links.size(); ++b)
                EXPECT_GT((links[a] - links[b]).magnitude(), 1e-3f) << "two posts at " << links[a].x << ", " << links[a].y;
    }
}

TEST_F(BossFenceTest, OnABoundedFieldLinksOutsideTheFieldAreNotPlaced) {
    StartField(StageType::Rect, Layout(6, 6, {}));  // x and y in -3 .. 3
    CircleFenceBehavior& fence = Circle(3.5f);
    fence.SpawnFence({});
    std::vector<Vector2> links = LinkPositions(fence);
    EXPECT_GT(links.size(), 0u);
    // The ring's pool is 22, the ceiling of 2 pi 3.5. It passes the diagonals near (2.47, 2.47),
    // inside the tile, and the axes at 3.5, outside it, so some links must stand and some must be
    // left out.
    EXPECT_LT(links.size(), size_t(fence.FencePoolSize()));
    for (Vector2 p : links) EXPECT_TRUE(std::abs(p.x) <= 3 && std::abs(p.y) <= 3) << p.x << ", " << p.y;
    // The top link would stand at (0, 3.5), off the tile; the diagonal ones are on it.
    for (Vector2 p : links) EXPECT_FALSE(std::abs(p.x) < 0.01f && p.y > 3);
    // On an endless field every link stands.
    engine::Object::Destroy(&StageFieldManager::instance->gameObject());
    // Lets the destruction of the old field finish before another one starts and takes its place
    // as the instance.
    Frames(1);
    StartField(StageType::Endless, Layout(6, 6, {}));
    // The links of the first spawn go back beforehand, so the count below covers the second spawn
    // alone.
    fence.RemoveFence();
    fence.SpawnFence({});
    EXPECT_EQ(int(fence.FenceLinks().size()), fence.FencePoolSize());
}

TEST_F(BossFenceTest, RemovingTheFenceReturnsEveryLinkAndUndoesTheOverride) {
    CircleFenceBehavior& ring = Circle(5);
    // The override goes in before SpawnFence, so the links are laid out at 7. It lasts until
    // RemoveFence, after which Radius is the authored 5 again.
    ring.SetRadiusOverride(7);
    EXPECT_EQ(ring.Radius(), 7);
    EXPECT_EQ(ring.FencePoolSize(), 44) << "the ceiling of 2 pi 7";
    ring.SpawnFence({});
    EXPECT_EQ(ActiveLinks(ring), 44);
    // A copy, because RemoveFence empties the fence's own list and the test still has to look at
    // these links afterwards.
    std::vector<engine::Ref<engine::GameObject>> placed = ring.FenceLinks();
    ring.RemoveFence();
    EXPECT_TRUE(ring.FenceLinks().empty());
    for (const auto& link : placed) EXPECT_FALSE(link->activeSelf()) << "back in the pool";
    EXPECT_EQ(ring.Radius(), 5);
    EXPECT_EQ(ring.FencePoolSize(), 32);
    // The next fight reuses the same links.
    ring.SpawnFence({3, 3});
    // The ring at its own radius needs 32 links and 44 were made before, so the pool can serve
    // them all without creating one.
    EXPECT_EQ(ActiveLinks(ring), 32);
    for (const auto& link : ring.FenceLinks())
        EXPECT_NE(std::find(placed.begin(), placed.end(), link), placed.end()) << "a new link was made";

    RectFenceBehavior& box = Rect(10, 6);
    box.SetSizeOverride(12, 8);
    EXPECT_EQ(box.Width(), 12);
    EXPECT_EQ(box.Height(), 8);
    // Unlike the ring, the box does not count its override here. At 12 by 8 it needs 2 * (12 + 8)
    // = 40 links, 8 more than the pool size, so spawning has to cope with a pool that runs short.
    EXPECT_EQ(box.FencePoolSize(), 32) << "the pool keeps its size";
    box.SpawnFence({});
    EXPECT_EQ(ActiveLinks(box), 40) << "and grows for the larger box";
    box.RemoveFence();
    EXPECT_EQ(box.Width(), 10);
    EXPECT_EQ(box.Height(), 6);
    EXPECT_EQ(box.HoryzontalCount(), 10);
    // The point tells the two sizes apart: half of 12 is 6 and would let 5.5 in, half of the
    // restored 10 is 5 and does not.
    EXPECT_FALSE(box.ValidatePosition({5.5f, 0}, {}));
}

TEST_F(BossFenceTest, TheLinksRiseFromTheTopDownBothSidesSoTheRingIsSeenClosing) {
    CircleFenceBehavior& fence = Circle(5);
    fence.SpawnFence({});
    auto height = [&](size_t i) { return fence.FenceLinks()[i]->GetComponent<FenceLinkBehavior>()->Height(); };
    EXPECT_EQ(height(0), 0) << "nothing stands yet";
    // The rise time is turned into frames at 60 a second. The 2 extra frames cover the fraction
    // that int cuts off and the frame on which the rise begins.
    Frames(int(BossFenceBehavior::kLinkRise * 60) + 2);
    EXPECT_FLOAT_EQ(height(0), 1) << "the top link first";
    EXPECT_EQ(height(16), 0) << "the bottom one last";
    // Twelve frames are 0.2 s. Links 8 and 24 sit at 90 and 270 degrees, half way down either
    // side, and have to be caught part way up.
    Frames(12);  // the sides are rising now
    EXPECT_GT(height(8), 0);
    EXPECT_LT(height(8), 1);
    // Start times must follow the distance from the top and not the index, or link 24 would lag
    // far behind link 8.
    EXPECT_FLOAT_EQ(height(8), height(24)) << "left and right together";
    EXPECT_EQ(height(16), 0);
    // Waits a full sweep and one rise counted from here, which is more than what is left, so even
    // the bottom link has finished.
    Frames(int((BossFenceBehavior::kClosingSweep + BossFenceBehavior::kLinkRise) * 60) + 2);
    for (size_t i = 0; i < fence.FenceLinks().size(); ++i) EXPECT_FLOAT_EQ(height(i), 1) << "link " << i;
}

TEST_F(BossFenceTest, PostsOnTheNearSideDrawInFrontOfTheArenaAndTheFarOnesBehind) {
    CircleFenceBehavior& fence = Circle(5);
    fence.SpawnFence({2, 2});
    auto order = [&](size_t i) {
        return fence.FenceLinks()[i]->GetComponent<FenceLinkBehavior>()->post->sortingOrder();
    };
    // Links 0 and 4 are above the centre, 12 and 16 below it. Links 8 and 24 are level with it,
    // where rounding could tip them either way, and are left unchecked.
    EXPECT_EQ(order(0), FenceLinkBehavior::kBehindOrder) << "the top";
    EXPECT_EQ(order(4), FenceLinkBehavior::kBehindOrder);
    EXPECT_EQ(order(12), FenceLinkBehavior::kInFrontOrder);
    EXPECT_EQ(order(16), FenceLinkBehavior::kInFrontOrder) << "the bottom";
    EXPECT_LT(FenceLinkBehavior::kBehindOrder, 0) << "characters draw at 0";
    EXPECT_GT(FenceLinkBehavior::kInFrontOrder, 0);
}

// --- queries ------------------------------------------------------------------------------------

TEST_F(BossFenceTest, ARingsEdgeIsOutsideABoxsEdgeIsInside) {
    CircleFenceBehavior& ring = Circle(5);
    ring.SpawnFence({1, 2});
    RectFenceBehavior& box = Rect(10, 6);
    box.SpawnFence({1, 2});
    // The ring shrinks by the larger part of the offset: 5 - 0.5 = 4.5, so the point 4.55 above
    // the centre is out and the one at 4.45 is in. The box shrinks per axis, from x -4 to 6 and y
    // -1 to 5 down to x -3.75 to 5.75 and y -0.5 to 4.5. The edge points are exact in floats, so
    // the edge rule can be tested without a tolerance.
    struct Case {
        const char* what;
        // Held as the base type, so one loop puts the same question to both shapes.
        BossFenceBehavior& fence;
        Vector2 point, offset;
        bool inside;
    } cases[] = {
        {"ring: exactly on the radius", ring, {6, 2}, {}, false},
        {"ring: just inside", ring, {5.99f, 2}, {}, true},
        {"ring: the larger offset shrinks it", ring, {1, 6.55f}, {0.25f, 0.5f}, false},
        {"ring: inside the shrunk ring", ring, {1, 6.45f}, {0.5f, 0.25f}, true},
        {"box: on the right edge", box, {6, 0}, {}, true},
        {"box: on the corner", box, {-4, -1}, {}, true},
        {"box: just past the top", box, {1, 5.01f}, {}, false},
        {"box: pulled in by x", box, {5.76f, 2}, {0.25f, 0.5f}, false},
        {"box: on the pulled-in edges", box, {5.75f, 4.5f}, {0.25f, 0.5f}, true},
        {"box: pulled in by y", box, {1, -0.51f}, {0.25f, 0.5f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fence.ValidatePosition(c.point, c.offset), c.inside) << c.what;
}

TEST_F(BossFenceTest, ABoxNamesTheNearestSideWithTiesInOrderLeftRightUpDown) {
    RectFenceBehavior& square = Rect(6, 6);
    square.SpawnFence({10, 10});
    RectFenceBehavior& wide = Rect(10, 4);
    wide.SpawnFence({});
    // The square spans 7 to 13 on both axes. At (12, 12) the right and top edges are both 1 away
    // and Right wins as the earlier in the order. On the wide box (4, 0) is 1 from the right and 2
    // from the top; an offset of 1.5 in y cuts the latter to 0.5 and turns the answer to Up.
    struct Case {
        const char* what;
        RectFenceBehavior& fence;
        Vector2 point, offset;
        Side side;
    } cases[] = {
        {"the centre of a square", square, {10, 10}, {}, Side::Left},
        {"near the right", square, {12.5f, 10}, {}, Side::Right},
        {"near the top", square, {10, 12.9f}, {}, Side::Up},
        {"near the bottom", square, {10.5f, 7.2f}, {}, Side::Down},
        {"right and top alike", square, {12, 12}, {}, Side::Right},
        {"top and bottom alike on a wide box", wide, {0, 0}, {}, Side::Up},
        {"outside, beyond the left", wide, {-6, 0}, {}, Side::Left},
        {"nearer the right than the top", wide, {4, 0}, {}, Side::Right},
        // Shrunk by the offset, the top edge comes down to 0.5, nearer than the right one.
        {"the offset moves the edges", wide, {4, 0}, {0, 1.5f}, Side::Up},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fence.GetClosestBorder(c.point, c.offset), c.side) << c.what;
    CircleFenceBehavior& ring = Circle(5);
    ring.SpawnFence({});
    // The point lies at the far right, so Left is plainly a fixed answer and not a measured one.
    EXPECT_EQ(ring.GetClosestBorder({4.9f, 0}, {}), Side::Left) << "a ring has no sides";
}

TEST_F(BossFenceTest, RandomPointsFallInsideOrOnTheShrunkBorderAllRoundTheArena) {
    CircleFenceBehavior& ring = Circle(5);
    ring.SpawnFence({1, 2});
    RectFenceBehavior& box = Rect(10, 6);
    box.SpawnFence({1, 2});
    constexpr float kOffset = 0.5f;
    // The first index is the shape, 0 for the ring and 1 for the box; the second is the quadrant
    // around the centre.
    bool quadrants[2][4] = {};
    for (int i = 0; i < 400; ++i) {
        Vector2 inRing = ring.GetRandomPointInside(kOffset) - Vector2{1, 2};
        EXPECT_LE(inRing.magnitude(), 4.5f + 1e-4f);
        Vector2 onRing = ring.GetRandomPointOnBorder(kOffset) - Vector2{1, 2};
        EXPECT_NEAR(onRing.magnitude(), 4.5f, 1e-4f);
        Vector2 inBox = box.GetRandomPointInside(kOffset) - Vector2{1, 2};
        EXPECT_TRUE(std::abs(inBox.x) <= 4.5f + 1e-4f && std::abs(inBox.y) <= 2.5f + 1e-4f) << inBox.x << ", " << inBox.y;
        Vector2 onBox = box.GetRandomPointOnBorder(kOffset) - Vector2{1, 2};
        // A border point has one coordinate on its edge and the other within the span: for the box
        // of 10 by 6 drawn in by 0.5 that means x at 4.5 either way with y up to 2.5, or the
        // reverse on the next line.
        bool onSide = std::abs(std::abs(onBox.x) - 4.5f) < 1e-4f && std::abs(onBox.y) <= 2.5f + 1e-4f;
        bool onTopOrBottom = std::abs(std::abs(onBox.y) - 2.5f) < 1e-4f && std::abs(onBox.x) <= 4.5f + 1e-4f;
        EXPECT_TRUE(onSide || onTopOrBottom) << onBox.x << ", " << onBox.y;
        // Right of the centre adds 1 and above it adds 2, so a point up and to the left marks slot
        // 2. The ring is judged by its inner points, the box by its border points.
        quadrants[0][(inRing.x > 0) + 2 * (inRing.y > 0)] = true;
        quadrants[1][(onBox.x > 0) + 2 * (onBox.y > 0)] = true;
    }
    for (int kind = 0; kind < 2; ++kind)
        for (int q = 0; q < 4; ++q) EXPECT_TRUE(quadrants[kind][q]) << "kind " << kind << " never reached quadrant " << q;
}

TEST_F(BossFenceTest, TheNearestPointInsideLeavesInsidePointsAloneAndPassesTheFencesOwnTest) {
    CircleFenceBehavior& ring = Circle(5);
    ring.SpawnFence({1, 2});
    RectFenceBehavior& box = Rect(10, 6);
    box.SpawnFence({1, 2});
    // With this offset the ring reaches 4.5 from its centre, and the box covers x -3.75 to 5.75
    // and y -0.5 to 4.5. The point (1, 12) therefore comes down to about (1, 6.5).
    Vector2 offset{0.25f, 0.5f};
    struct Case {
        const char* what;
        BossFenceBehavior& fence;
        Vector2 point, expected;
    } cases[] = {
        {"ring: inside stays", ring, {2, 3}, {2, 3}},
        {"ring: outside comes in along the radius", ring, {1, 12}, {1, 2 + 4.5f}},
        {"ring: on the centre stays", ring, {1, 2}, {1, 2}},
        {"box: inside stays", box, {0, 0}, {0, 0}},
        {"box: beyond a corner comes to the corner", box, {20, 20}, {5.75f, 4.5f}},
        {"box: beyond the left comes across", box, {-10, 1}, {-3.75f, 1}},
    };
    for (const Case& c : cases) {
        Vector2 inside = c.fence.ClosestPointInside(c.point, offset);
        // The tolerance is wider than elsewhere because a ring's edge counts as outside: a point
        // brought in has to stop slightly short of the radius to pass ValidatePosition below.
        EXPECT_NEAR(inside.x, c.expected.x, 2e-3f) << c.what;
        EXPECT_NEAR(inside.y, c.expected.y, 2e-3f) << c.what;
        EXPECT_TRUE(c.fence.ValidatePosition(inside, offset)) << c.what;
    }
}

TEST_F(BossFenceTest, ALinkSpacingThatIsNotAboveZeroIsAnErrorNamingTheFence) {
    // The capture has to exist before the fence is built, as the error is logged while Circle
    // runs.
    engine::LogCapture log;
    CircleFenceBehavior& fence = Circle(5, 0);
    EXPECT_TRUE(log.Contains("BossFenceBehavior 'Round Fence': linkDistance must be above 0", engine::LogLevel::Error));
    // Dividing the circumference by a spacing of 0 gives no usable count, so a spacing of 1 steps
    // in: 31.42 rounds up to 32.
    EXPECT_EQ(fence.FencePoolSize(), 32) << "placed 1 unit apart instead";
}

// --- the field raising it -----------------------------------------------------------------------

class FieldFenceTest : public BossFenceTest {};

TEST_F(FieldFenceTest, TheFieldKindPlacesTheArenaAndResizesTheFenceWhereItLimitsIt) {
    // A limited axis centres the fence on the tile and makes it at least a tenth larger than the
    // tile: a column 10 wide gives a radius of 5 * 1.1 = 5.5 or a width of 11. A closed field of
    // 12 by 16 has a half diagonal of 10, hence the ring of 11. On an open axis the centre is the
    // player plus the offset, unless that leaves the player outside: an offset of 9 against a
    // radius of 5.5 is dropped and the centre stays at y 20.
    struct Case {
        const char* what;
        StageType type;
        std::string layout;
        Vector2 player;
        bool round;
        float size;  // the ring's radius or the box's width
        Vector2 offset, center;
        float radius, width, height;  // in use after the raise
    } cases[] = {
        {"endless: beside the player, as authored", StageType::Endless, Layout(4, 4, {}), {1, 20}, true, 2, {0, 1.5f}, {1, 21.5f}, 2, 0, 0},
        {"endless box keeps its size", StageType::Endless, Layout(4, 4, {}), {1, 20}, false, 3, {1, 0}, {2, 20}, 0, 3, 6},
        {"column 10 wide: the ring grows to 5.5", StageType::VerticalEndless, Layout(10, 4, {}), {1, 20}, true, 2, {0, 1.5f}, {0, 21.5f}, 5.5f, 0, 0},
        {"column: the ring would leave the player out", StageType::VerticalEndless, Layout(10, 4, {}), {1, 20}, true, 2, {0, 9}, {0, 20}, 5.5f, 0, 0},
        {"column: a wide enough ring stays", StageType::VerticalEndless, Layout(10, 4, {}), {1, 20}, true, 8, {3, 1}, {0, 21}, 8, 0, 0},
        {"column: a narrow box widens", StageType::VerticalEndless, Layout(10, 4, {}), {1, 20}, false, 3, {0, 1}, {0, 21}, 0, 11, 6},
        {"row 6 high: the ring grows to 3.3", StageType::HorizontalEndless, Layout(4, 6, {}), {1, 1}, true, 2, {1, 5}, {2, 0}, 3.3f, 0, 0},
        {"row: the ring would leave the player out", StageType::HorizontalEndless, Layout(4, 6, {}), {1, 1}, true, 2, {9, 0}, {1, 0}, 3.3f, 0, 0},
        {"row: a low box heightens", StageType::HorizontalEndless, Layout(4, 8, {}), {1, 1}, false, 3, {0, 5}, {1, 0}, 0, 3, 8.8f},
        {"closed field: the ring encloses the tile", StageType::Rect, Layout(12, 16, {}), {1, 2}, true, 2, {0, 1.5f}, {0, 0}, 11, 0, 0},
        {"closed field: the box encloses the tile", StageType::Rect, Layout(12, 16, {}), {1, 2}, false, 3, {5, 5}, {0, 0}, 0, 13.2f, 17.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player moves before the fence is raised, because the raise works out the centre from
        // where the player stands.
        MoveTarget(c.player);
        StageFieldManager& field = StartField(c.type, c.layout);
        // The cast gives both branches a common type, since a ring and a box reference do not
        // convert to each other. Each box starts 6 high, and only its width comes from the table.
        BossFenceBehavior& fence = c.round ? static_cast<BossFenceBehavior&>(Circle(c.size)) : Rect(c.size, 6);
        Vector2 center = field.SpawnFence(fence, c.offset);
        EXPECT_NEAR(center.x, c.center.x, 1e-4f);
        EXPECT_NEAR(center.y, c.center.y, 1e-4f);
        EXPECT_EQ(fence.Center(), center);
        EXPECT_EQ(field.Fence(), &fence);
        // Only the branch of the matching shape runs, so the zeros in the table for the other
        // shape's sizes are never compared.
        if (auto* ring = dynamic_cast<CircleFenceBehavior*>(&fence)) EXPECT_NEAR(ring->Radius(), c.radius, 1e-4f);
        if (auto* box = dynamic_cast<RectFenceBehavior*>(&fence)) {
            EXPECT_NEAR(box->Width(), c.width, 1e-4f);
            EXPECT_NEAR(box->Height(), c.height, 1e-4f);
        }
        field.RemoveFence();
        EXPECT_EQ(field.Fence(), nullptr);
        engine::Object::Destroy(&field.gameObject());
        Frames(1);
    }
}

TEST_F(FieldFenceTest, ThePlayerIsKeptInsideTheRaisedFenceAndFreedWhenItFalls) {
    StageFieldManager& field = StartField(StageType::Endless, Layout(4, 4, {}));
    MoveTarget({0, 0});
    CircleFenceBehavior& ring = Circle(2);
    // Raised 3 units above the player: the player is brought in at once, along the radius.
    field.SpawnFence(ring, {0, 3});
    // Read with no frame in between, which shows that the raise itself moves the player. The ring
    // of radius 2 around (0, 3) has its lowest point at y 1, and the player came from (0, 0).
    Vector2 at(target_->position());
    EXPECT_TRUE(ring.ValidatePosition(at, {}));
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 1, 2e-3f);
    // Pushed far out, it is back inside after the frame's movement.
    MoveTarget({9, 3});
    Frames(1);
    at = Vector2(target_->position());
    EXPECT_TRUE(ring.ValidatePosition(at, {}));
    EXPECT_NEAR(at.y, 3, 2e-3f) << "level with the centre, on the right";
    EXPECT_FALSE(field.ValidatePosition({9, 3}, {})) << "and the field refuses the point outside";
    // Once it is removed the player goes where it likes.
    field.RemoveFence();
    // The same push and the same single frame as before, now without a fence, so only the removal
    // can explain the different result.
    MoveTarget({9, 3});
    Frames(1);
    EXPECT_EQ(Vector2(target_->position()), (Vector2{9, 3}));
    EXPECT_TRUE(field.ValidatePosition({9, 3}, {}));
}

// An enemy shot ends at its lifetime, or earlier where it crosses out of the standing fence it was
// launched inside; one from outside the fence, or from before it rose, flies through.
TEST_F(FieldFenceTest, AShotEndsLeavingTheFenceItWasLaunchedInsideOrAtItsLifetime) {
    // At 2 units a second for 4 s a free flight covers 8 units: from -5 it ends at 3, after
    // crossing the ring from -2 to 2. In the last case the fence falls after 30 frames, with the
    // shot near x 1, still short of the ring.
    struct Case {
        const char* what;
        bool fenced;
        Vector2 from, direction;
        bool fenceFalls;  // taken down half a second after the launch
        float endsAtX;    // where its flight ends (x), at 2 units a second
    } cases[] = {
        {"no fence: its lifetime", false, {0, 0}, {1, 0}, false, 8},
        {"from inside out through the ring: at the ring", true, {0, 0}, {1, 0}, false, 2},
        {"from outside in and out again: its lifetime", true, {-5, 0}, {1, 0}, false, 3},
        {"the fence falls before it gets there: its lifetime", true, {0, 0}, {1, 0}, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageFieldManager& field = StartField(StageType::Endless, Layout(4, 4, {}));
        MoveTarget({0, 0});
        if (c.fenced) field.SpawnFence(Circle(2), {0, 0});
        auto& shot = engine::GameObject::Create("Shot").AddComponent<Bossfight::SimpleEnemyProjectileBehavior>();
        shot.SpeedOverride(2);
        shot.LifeTime = 4;
        int finished = 0;
        // The subscription is kept in a named variable so that it lasts through the flight; the
        // count then shows that the end is announced exactly once.
        engine::Subscription ended = shot.onFinished.Subscribe([&](Bossfight::SimpleEnemyProjectileBehavior&) { ++finished; });
        shot.Init(c.from, c.direction);
        float lastX = c.from.x;
        // The cap of 300 frames exceeds the 240 of the lifetime, so a shot that never ends fails
        // the check below instead of hanging the test.
        for (int i = 0; i < 5 * 60 && shot.IsActive(); ++i) {
            if (c.fenceFalls && i == 30) field.RemoveFence();
            // Taken before each frame, so the value left over is the last place where the shot was
            // still flying.
            lastX = shot.transform().position().x;
            Frames(1);
        }
        EXPECT_FALSE(shot.IsActive());
        EXPECT_EQ(finished, 1);
        // One step is 2 / 60, about 0.033. The last recorded position may lag the end by a step,
        // and half a step more covers rounding.
        EXPECT_NEAR(lastX, c.endsAtX, 2.0f / 60 * 1.5f) << "its last position in flight";
        // Also runs when no fence was raised or it has already fallen, so RemoveFence has to
        // accept having nothing to remove.
        field.RemoveFence();
        engine::Object::Destroy(&shot.gameObject());
        engine::Object::Destroy(&field.gameObject());
        Frames(1);
    }
}

TEST_F(FieldFenceTest, RaisingASecondFenceTakesTheFirstDown) {
    StageFieldManager& field = StartField(StageType::Endless, Layout(4, 4, {}));
    CircleFenceBehavior& first = Circle(2);
    RectFenceBehavior& second = Rect(4, 4);
    field.SpawnFence(first, {});
    field.SpawnFence(second, {});
    // The replaced fence must have given its links back, not merely been forgotten by the field,
    // or its posts would go on standing.
    EXPECT_TRUE(first.FenceLinks().empty());
    EXPECT_EQ(field.Fence(), &second);
}

TEST_F(FieldFenceTest, ATemplateWithoutAFenceIsAnErrorNamingIt) {
    engine::LogCapture log;
    EXPECT_EQ(StageFieldManager::CreateFence(engine::Prefab("Bare Post", [](engine::GameObject&) {})), nullptr);
    EXPECT_TRUE(log.Contains("the fence template \"Bare Post\" has no BossFenceBehavior", engine::LogLevel::Error));
    // The template neither calls Init nor switches itself off, so the inactive state and the pool
    // size checked below have to come from CreateFence.
    engine::Prefab ring("Ring", [](engine::GameObject& root) {
        auto& fence = root.AddComponent<CircleFenceBehavior>();
        fence.fenceLink = TestLink();
        fence.radius = 3;
    });
    BossFenceBehavior* made = StageFieldManager::CreateFence(ring);
    // Stops the test on null, as the lines below use the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->gameObject().activeSelf()) << "made inactive";
    // The ceiling of 2 pi 3, which is 18.85, with links 1 apart.
    EXPECT_EQ(made->FencePoolSize(), 19) << "and initialised";
}

}  // namespace
}  // namespace Halcyon::testing
