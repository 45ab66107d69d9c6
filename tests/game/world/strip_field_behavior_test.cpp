/*
 * Checks the fields that run on without end along one axis and are confined across the other:
 * columns with side walls and rows with banks. The long walks move the target, step a frame and
 * count bare pixels and live objects, which shows that ground keeps up with the view without
 * piling up. The remaining tests ask about edges, fallback spawn points and a strip with no walls.
 */
#include "game/world/strip_field_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using engine::Vector2;

class StripFieldTest : public WorldFixture {
protected:
    // A column 5 wide (narrower than the 5.625 view, so its walls show) or a row 8 tall.
    StripFieldBehavior& Column() {
        return *static_cast<StripFieldBehavior*>(
            StartField(StageType::VerticalEndless, Layout(5, 4, {"Left", "Right"})).Field());
    }
    StripFieldBehavior& Row() {
        return *static_cast<StripFieldBehavior*>(
            StartField(StageType::HorizontalEndless, Layout(3, 8, {"Top", "Bottom"})).Field());
    }
    int ObjectsMade() {
        int made = 0;
        for (engine::GameObject* root : runtime_.sceneManager().activeScene()->rootObjects())
            if (!root->isDestroying() && root->name().starts_with("Field ")) ++made;
        return made;
    }
    // Walks the target 200 units one way and back past the start the other way, checking every frame.
    void Walk(const StripFieldBehavior& field, Vector2 direction, float across) {
        const float step = 0.45f;
        int frames = int(std::ceil(200.0f / step)), worstBare = 0, mostObjects = 0;
        // Each pass takes 445 steps of 0.45 and ends 200.25 units out. The second begins at -0.45,
        // so between them the target jumps some 200 units in one frame, and the ground must be
        // complete in that frame too.
        for (float sign : {1.0f, -1.0f}) {
            for (int f = 1; f <= frames; ++f) {
                float along = sign * step * float(f);
                // Swapping the components puts across on the other axis: direction (0, 1) gives
                // (across, along) and (1, 0) gives (along, across). This works only for unit
                // directions along an axis.
                MoveTarget({direction.x * along + direction.y * across, direction.y * along + direction.x * across});
                Frames(1);
                worstBare = std::max(worstBare, BarePixels());
                mostObjects = std::max(mostObjects, ObjectsMade());
                // A failed ASSERT returns from Walk alone: the checks after the loops are skipped,
                // but the calling test goes on.
                for (const auto& tile : field.Chunks()) ASSERT_TRUE(tile && tile->borders.size() == 2) << "frame " << f;
            }
        }
        EXPECT_EQ(worstBare, 0) << "background showed through the ground or its walls";
        // Three objects to a tile, its ground and two walls, for up to seven tiles. Leaving tiles
        // behind would soon pass this, since 200 units of column take 50 tiles of height 4.
        EXPECT_LE(mostObjects, 3 * 7) << "tiles and walls were made instead of reused";
    }
};

TEST_F(StripFieldTest, AColumnWalked200UnitsUpAndDownKeepsItsGroundAndWallsInEveryFrame) {
    StripFieldBehavior& field = Column();
    Frames(3);
    EXPECT_EQ(BarePixels(), 0);
    // Half a unit off centre the view reaches x = 3.3, past the edge at 2.5, so the right wall has
    // to fill the rest.
    Walk(field, {0, 1}, 0.5f);
}

TEST_F(StripFieldTest, ARowWalked200UnitsRightAndLeftKeepsItsGroundAndBanksInEveryFrame) {
    StripFieldBehavior& field = Row();
    Frames(3);
    EXPECT_EQ(BarePixels(), 0);
    Walk(field, {1, 0}, -1.0f);
    // The right-most tile comes first.
    ASSERT_GE(field.Chunks().size(), 2u);
    EXPECT_GT(field.Chunks().front()->Position().x, field.Chunks().back()->Position().x);
}

struct EdgeCase {
    const char* what;
    Vector2 point;
    bool valid;
    bool outsideRight, outsideLeft, outsideTop, outsideBottom;
    float distance;  // beyond the edge that is crossed
};

template <size_t N>
void ExpectEdges(const StripFieldBehavior& field, const EdgeCase (&cases)[N]) {
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(field.ValidatePosition(c.point), c.valid);
        float right = -1, left = -1, top = -1, bottom = -1;
        EXPECT_EQ(field.IsPointOutsideRight(c.point, right), c.outsideRight);
        EXPECT_EQ(field.IsPointOutsideLeft(c.point, left), c.outsideLeft);
        EXPECT_EQ(field.IsPointOutsideTop(c.point, top), c.outsideTop);
        EXPECT_EQ(field.IsPointOutsideBottom(c.point, bottom), c.outsideBottom);
        // The maximum finds the crossed edge's distance whichever side it is on. The minimum below
        // catches a query that left its -1 unwritten.
        EXPECT_NEAR(std::max({right, left, top, bottom}), c.distance, 1e-5f);
        EXPECT_GE(std::min({right, left, top, bottom}), 0.0f) << "no negative distances";
    }
}

TEST_F(StripFieldTest, AColumnConfinesXWithItsEdgesOnTheFieldAndLeavesYFree) {
    StripFieldBehavior& field = Column();  // x in -2.5 .. 2.5
    const EdgeCase cases[] = {
        {"centre", {0, 0}, true, false, false, false, false, 0},
        {"right edge", {2.5f, 7}, true, false, false, false, false, 0},
        {"left edge", {-2.5f, -7}, true, false, false, false, false, 0},
        {"just beyond the right", {2.51f, 0}, false, true, false, false, false, 0.01f},
        {"just beyond the left", {-2.51f, 0}, false, false, true, false, false, 0.01f},
        {"far up", {1, 1e5f}, true, false, false, false, false, 0},
    };
    ExpectEdges(field, cases);
}

TEST_F(StripFieldTest, ARowConfinesYTheSameWay) {
    StripFieldBehavior& field = Row();  // y in -4 .. 4
    const EdgeCase cases[] = {
        {"top edge", {90, 4}, true, false, false, false, false, 0},
        {"bottom edge", {-90, -4}, true, false, false, false, false, 0},
        {"just above", {0, 4.01f}, false, false, false, true, false, 0.01f},
        {"just below", {0, -4.01f}, false, false, false, false, true, 0.01f},
    };
    ExpectEdges(field, cases);
}

TEST_F(StripFieldTest, FallbackSpawnPointsLieAcrossTheStripJustBeyondTheViewAheadOrBehind) {
    StripFieldBehavior& column = Column();
    MoveTarget({1, 30});
    Frames(2);
    int above = 0;
    for (int i = 0; i < 400; ++i) {
        Vector2 p = column.GetRandomPositionOnBorder();
        ASSERT_TRUE(column.ValidatePosition(p)) << p.x;
        // The view reaches 5 above and below the target, and the points lie 5% further: at y =
        // 35.25 or 24.75.
        ASSERT_NEAR(std::abs(p.y - 30), 5 * 1.05f, 1e-4f);
        above += p.y > 30;
    }
    // An even choice gives about 200 of 400 with a standard deviation of 10, so these bounds are
    // five deviations away and chance alone will hardly break them.
    EXPECT_GT(above, 150);
    EXPECT_LT(above, 250);
}

TEST_F(StripFieldTest, ALayoutWithoutWallsMakesAColumnOfBareTiles) {
    StripFieldBehavior& field =
        *static_cast<StripFieldBehavior*>(StartField(StageType::VerticalEndless, Layout(5, 4, {})).Field());
    Frames(3);
    // Without this the loop below would pass on a field that made no tiles.
    ASSERT_FALSE(field.Chunks().empty());
    for (const auto& tile : field.Chunks()) EXPECT_TRUE(tile->borders.empty());
}

}  // namespace
}  // namespace Halcyon::testing
