/*
 * Checks the closed rectangular field: one ground tile at the origin whose edges bound the valid
 * points, framed by wall and corner pieces that lie outside it. Each test starts a field from a
 * layout whose frame names choose the pieces, then either questions the behavior directly or steps
 * frames and reads pixels back. The 12 x 16 tile puts the edges at x = -6 and 6 and y = -8 and 8,
 * and the expected numbers follow from those half sizes.
 */
#include "game/world/rect_field_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using engine::Vector2;

const std::vector<std::string> kAllFrame = {"Top",     "Bottom",   "Left",        "Right",
                                            "TopLeft", "TopRight", "BottomLeft", "BottomRight"};

class RectFieldTest : public WorldFixture {
protected:
    // A closed field 12 x 16 at the origin.
    RectFieldBehavior& Closed(const std::vector<std::string>& frame = kAllFrame) {
        // The cast is unchecked: it holds only while StageType::Rect makes a RectFieldBehavior.
        return *static_cast<RectFieldBehavior*>(StartField(StageType::Rect, Layout(12, 16, frame)).Field());
    }
};

TEST_F(RectFieldTest, ValidPointsAreTheTileWithItsEdgesAndTheOutsideTestsSayHowFarBeyond) {
    RectFieldBehavior& field = Closed();
    struct Case {
        const char* what;
        Vector2 point;
        bool valid;
        int crossed;  // 0 right, 1 left, 2 top, 3 bottom, -1 none
        float distance;
    } cases[] = {
        {"centre", {0, 0}, true, -1, 0},          {"corner", {6, 8}, true, -1, 0},
        {"left edge", {-6, 3}, true, -1, 0},       {"bottom edge", {2, -8}, true, -1, 0},
        {"beyond right", {6.25f, 0}, false, 0, 0.25f}, {"beyond left", {-6.01f, 0}, false, 1, 0.01f},
        {"beyond top", {0, 8.5f}, false, 2, 0.5f},     {"beyond bottom", {5, -9}, false, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(field.ValidatePosition(c.point), c.valid);
        // Starting at -1 exposes a query that leaves its distance unwritten, since an uncrossed
        // side must report 0.
        float d[4] = {-1, -1, -1, -1};
        bool out[4] = {field.IsPointOutsideRight(c.point, d[0]), field.IsPointOutsideLeft(c.point, d[1]),
                       field.IsPointOutsideTop(c.point, d[2]), field.IsPointOutsideBottom(c.point, d[3])};
        for (int side = 0; side < 4; ++side) {
            // The array order matches the numbering of crossed. With -1 no side matches, so all
            // four must say no; for x = 6.25 only side 0 says yes, with 6.25 - 6 = 0.25.
            EXPECT_EQ(out[side], side == c.crossed) << "side " << side;
            EXPECT_NEAR(d[side], side == c.crossed ? c.distance : 0, 1e-5f) << "side " << side;
        }
    }
}

TEST_F(RectFieldTest, TheTileIsFramedByTileSizedWallsAndCornersThatShowPastItsEdges) {
    RectFieldBehavior& field = Closed();
    ASSERT_NE(field.Chunk(), nullptr);
    EXPECT_EQ(field.Chunk()->Position(), (Vector2{0, 0}));
    ASSERT_EQ(field.Borders().size(), 8u);
    std::vector<Vector2> at;
    for (const auto& border : field.Borders()) at.push_back({border->transform().position().x, border->transform().position().y});
    // Neighbours sit one whole tile away: the right wall, centred at 12 and 12 wide, covers x 6 ..
    // 18 and so begins exactly at the tile's edge.
    for (Vector2 expected : {Vector2{0, 16}, Vector2{0, -16}, Vector2{-12, 0}, Vector2{12, 0}, Vector2{-12, 16},
                             Vector2{12, 16}, Vector2{-12, -16}, Vector2{12, -16}})
        EXPECT_NE(std::find(at.begin(), at.end(), expected), at.end()) << expected.x << "," << expected.y;
    // Standing in a corner of the arena the view looks past two edges: walls fill all of it.
    MoveTarget({6, -8});
    Frames(2);
    EXPECT_EQ(BarePixels(), 0);
    // Pixels count from the bottom-left: the view spans x 3.2 .. 8.8 and y -13 .. -3.
    EXPECT_EQ(render_.lastFrame().GetPixel(0, kHeight - 1), kGround);           // inside the arena
    EXPECT_EQ(render_.lastFrame().GetPixel(kWidth - 1, kHeight - 1), kBorder);  // the right wall
    EXPECT_EQ(render_.lastFrame().GetPixel(0, 0), kBorder);                     // the bottom wall
    EXPECT_EQ(render_.lastFrame().GetPixel(kWidth - 1, 0), kBorder);            // the corner piece
}

TEST_F(RectFieldTest, PiecesTheLayoutLeavesOutAreNotMade) {
    RectFieldBehavior& field = Closed({"Left", "Right"});
    EXPECT_EQ(field.Borders().size(), 2u);
}

TEST_F(RectFieldTest, FallbackSpawnPointsAlwaysLieOnTheTilesEdge) {
    RectFieldBehavior& field = Closed();
    int corners = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector2 p = field.GetRandomPositionOnBorder();
        // One matching coordinate is enough here, so (6, 20) would pass; the ValidatePosition
        // check below is what keeps the other coordinate within the tile.
        bool onSide = std::abs(std::abs(p.x) - 6) < 1e-4f, onTopOrBottom = std::abs(std::abs(p.y) - 8) < 1e-4f;
        ASSERT_TRUE(onSide || onTopOrBottom) << p.x << "," << p.y;
        ASSERT_TRUE(field.ValidatePosition(p));
        corners += onSide && onTopOrBottom;
    }
    EXPECT_GT(corners, 0) << "directions past the corners' diagonal clamp onto them";
}

}  // namespace
}  // namespace Halcyon::testing
