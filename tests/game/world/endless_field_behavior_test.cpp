/*
 * Runs an endless stage frame by frame and checks the ground its field lays under the camera. Each
 * test starts a field from a tile layout, usually moves the target or widens the camera, runs
 * frames, and then reads the grid through Chunks(). Three measures recur: whether the grid is a
 * complete lattice, how many background pixels show, and how many tiles exist in the scene. Frames
 * must run between a change and its check, because the grid follows the view frame by frame.
 */
#include "game/world/endless_field_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using engine::Vector2;

// Shared helpers for starting an endless field and for judging its grid from outside, through
// Chunks() and the scene's root objects.
class EndlessFieldTest : public WorldFixture {
protected:
    // The downcast is unchecked and holds only because the stage is started as StageType::Endless.
    EndlessFieldBehavior& Start(float tileW = 4, float tileH = 4) {
        StageFieldManager& manager = StartField(StageType::Endless, Layout(tileW, tileH, {}));
        return *static_cast<EndlessFieldBehavior*>(manager.Field());
    }

    // Every tile the pool ever made, in use or not.
    int TilesMade() {
        // The count goes over the active scene's root objects, so it finds a tile only while that
        // tile has no parent. Tiles already being destroyed are left out.
        int made = 0;
        for (engine::GameObject* root : runtime_.sceneManager().activeScene()->rootObjects())
            if (root->GetComponent<StageChunkBehavior>() && !root->isDestroying()) ++made;
        return made;
    }

    // The grid is whole: equally long rows, tiles on one lattice from the top-left one, all active.
    static ::testing::AssertionResult IsWholeGrid(const EndlessFieldBehavior& field, Vector2 tile) {
        // Row 0 is the top one and y falls with j: with 4 x 4 tiles, the tile at row 1, column 2
        // must stand at the corner plus (8, -4). Only the relative layout is checked, so a whole
        // grid may still miss the view, which is why tests pair this with BarePixels().
        const auto& rows = field.Chunks();
        if (rows.empty()) return ::testing::AssertionFailure() << "no rows";
        StageChunkBehavior* corner = rows.front().front().get();
        if (!corner) return ::testing::AssertionFailure() << "no top-left tile";
        for (size_t j = 0; j < rows.size(); ++j) {
            if (rows[j].size() != rows.front().size()) return ::testing::AssertionFailure() << "row " << j << " length";
            for (size_t i = 0; i < rows[j].size(); ++i) {
                StageChunkBehavior* t = rows[j][i].get();
                Vector2 expected = corner->Position() + Vector2{tile.x * float(i), -tile.y * float(j)};
                if (!t || !t->gameObject().activeSelf() || t->Position() != expected)
                    return ::testing::AssertionFailure() << "tile " << j << "," << i << " is not in place";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(EndlessFieldTest, AStillCameraGetsJustTheTilesThatCoverItsViewAndKeepsThem) {
    EndlessFieldBehavior& field = Start();
    Frames(3);
    // The view (5.625 x 10 at the origin) reaches into the neighbours of the centre tile on every side.
    ASSERT_EQ(field.Chunks().size(), 3u);
    // Three tiles of 4 span -6 to 6, which holds the view's half width of 2.8125 and half height
    // of 5; the centre tile's -2 to 2 holds neither.
    EXPECT_EQ(field.Chunks().front().size(), 3u);
    EXPECT_TRUE(IsWholeGrid(field, {4, 4}));
    EXPECT_EQ(BarePixels(), 0);
    // Pointers are compared rather than positions, so a tile swapped for another one at the same
    // place would fail too.
    std::vector<StageChunkBehavior*> before;
    for (const auto& row : field.Chunks())
        for (const auto& tile : row) before.push_back(tile.get());
    Frames(30);
    std::vector<StageChunkBehavior*> after;
    for (const auto& row : field.Chunks())
        for (const auto& tile : row) after.push_back(tile.get());
    EXPECT_EQ(after, before);
    EXPECT_EQ(TilesMade(), 9) << "the pool's starting tiles are enough";
}

TEST_F(EndlessFieldTest, AColumnComesTheFrameTheViewReachesPastTheGridAndGoesAfterAFrameUndrawn) {
    EndlessFieldBehavior& field = Start();
    Frames(3);
    // Columns at x = -4, 0, 4 (edges -6 .. 6); the view reaches 2.8125 either side of the target.
    MoveTarget({3, 0});  // right edge 5.8125: inside; the left column (-6 .. -2) now out of sight
    Frames(1);
    ASSERT_EQ(field.Chunks().front().size(), 3u);
    // At x = 3 the view's left edge is 0.1875, well past this column's right edge at -2, yet the
    // column goes only once a frame has passed without drawing it.
    EXPECT_EQ(field.Chunks().front().front()->Position().x, -4.0f) << "it was drawn in the frame before";
    EXPECT_EQ(field.Chunks().front().back()->Position().x, 4.0f);
    MoveTarget({3.25f, 0});  // right edge 6.0625: past the right-most column
    Frames(1);
    // Still three, because the column at 8 (6 to 10) arrives in the same frame in which the one at
    // -4 leaves.
    ASSERT_EQ(field.Chunks().front().size(), 3u);
    EXPECT_EQ(field.Chunks().front().back()->Position().x, 8.0f);
    EXPECT_EQ(field.Chunks().front().front()->Position().x, 0.0f) << "not drawn in the last frame";
    EXPECT_EQ(BarePixels(), 0);
    EXPECT_TRUE(IsWholeGrid(field, {4, 4}));
}

// The directions have unit length, the diagonal one included, so a step covers the same distance
// in each case.
struct WalkCase {
    const char* name;
    Vector2 direction;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class EndlessFieldWalkTest : public EndlessFieldTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EndlessFieldWalkTest, Walking200UnitsLeavesNoGapInAnyFrameAndRecyclesTheTiles) {
    // Tiles not square and not a divisor of the view, so rows and columns cannot be confused.
    EndlessFieldBehavior& field = Start(3, 2);
    Frames(3);
    const Vector2 d = GetParam().direction;
    const float step = 0.45f;  // units a frame: 27 units/s, well above any character's speed
    // 200 / 0.45 is 444.4, rounded up to 445 frames, so the walk ends at 200.25 units.
    int frames = int(std::ceil(200.0f / step)), worstBare = 0, mostTiles = 0;
    for (int f = 1; f <= frames; ++f) {
        // The place is worked out from the frame number instead of being added up, so rounding
        // errors do not pile up over the walk.
        MoveTarget({d.x * step * float(f), d.y * step * float(f)});
        Frames(1);
        worstBare = std::max(worstBare, BarePixels());
        // Idle tiles count as well, so a pool that made new tiles instead of reusing old ones
        // would push this up as the walk goes on.
        mostTiles = std::max(mostTiles, TilesMade());
        ASSERT_TRUE(IsWholeGrid(field, {3, 2})) << "frame " << f;
    }
    EXPECT_EQ(worstBare, 0) << "background showed through the ground";
    // The view needs at most 3 x 6 tiles; one more row and column while the old ones wait to go.
    EXPECT_LE(mostTiles, 4 * 7) << "tiles were made instead of reused";
    // The bounds are inclusive, so a target on a shared edge matches more than one tile; the last
    // match wins, and any of them proves there is ground.
    StageChunkBehavior* centre = nullptr;
    for (const auto& row : field.Chunks())
        for (const auto& tile : row)
            if (tile->LeftBound() <= target_->position().x && target_->position().x <= tile->RightBound() &&
                tile->BottomBound() <= target_->position().y && target_->position().y <= tile->TopBound())
                centre = tile.get();
    EXPECT_NE(centre, nullptr) << "the target stands on ground 200 units away";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryDirection, EndlessFieldWalkTest,
                         ::testing::Values(WalkCase{"Right", {1, 0}}, WalkCase{"Left", {-1, 0}}, WalkCase{"Up", {0, 1}},
                                           WalkCase{"Down", {0, -1}}, WalkCase{"DownLeft", {-0.7071f, -0.7071f}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EndlessFieldTest, AViewThatWidensOrJumpsFarIsCoveredByTheNextFrame) {
    EndlessFieldBehavior& field = Start();
    Frames(3);
    cameraManager_->SetSize(12);  // a camera clip zooming out
    Frames(1);
    EXPECT_EQ(BarePixels(), 0);
    EXPECT_TRUE(IsWholeGrid(field, {4, 4}));
    // A jump past the whole grid keeps a tile and builds the view from it, never an empty list.
    MoveTarget({500, -300});
    Frames(1);
    // The first frame after the jump is only asked for a grid that is not empty; full cover is
    // checked two frames later.
    ASSERT_FALSE(field.Chunks().empty());
    Frames(2);
    EXPECT_EQ(BarePixels(), 0);
    EXPECT_TRUE(IsWholeGrid(field, {4, 4}));
}

TEST_F(EndlessFieldTest, EachLaidTileScattersItsDecorationsWithinItself) {
    Solid("test_flower", 1, 1, kBorder);
    StageFieldManager& manager = StartField(StageType::Endless, R"({"pieces": [{"slot": "Background",
        "sprite": "test_ground", "size": {"x": 4, "y": 4}, "details": [{"sprite": "test_flower",
        "position": {"x": 1, "y": -1}, "size": {"x": 0, "y": 0}, "rotation": 0}]}]})");
    auto& field = *static_cast<EndlessFieldBehavior*>(manager.Field());
    Frames(3);
    std::vector<Vector2> places;
    for (const auto& row : field.Chunks())
        for (const auto& tile : row) {
            // Asserted before decorations[0] is read, which would be out of range on a tile
            // without decorations.
            ASSERT_EQ(tile->decorations.size(), 1u);
            engine::Vector3 local = tile->decorations[0].renderer->transform().localPosition();
            // Two limits apply: 1.7 keeps the flower 0.3 inside the tile's half size of 2, and the
            // next pair keeps it within 1 of its authored place (1, -1). Together they allow x
            // from 0 to 1.7 and y from -1.7 to 0.
            EXPECT_LE(std::abs(local.x), 1.7f);
            EXPECT_LE(std::abs(local.y), 1.7f);
            EXPECT_LE(std::abs(local.x - 1), 1.0f);
            EXPECT_LE(std::abs(local.y + 1), 1.0f);
            places.push_back({local.x, local.y});
        }
    // Sorting by x puts the extremes at both ends, so their difference is the whole horizontal
    // spread.
    std::sort(places.begin(), places.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    EXPECT_GT(places.back().x - places.front().x, 0.2f) << "the nine tiles do not all look alike";
}

TEST_F(EndlessFieldTest, EveryPointIsOnTheFieldAndNoEdgeIsEverCrossed) {
    EndlessFieldBehavior& field = Start();
    // Starts at a value no check expects, so the 0 below must have been written by the call.
    float distance = -1;
    for (Vector2 p : {Vector2{}, Vector2{1e6f, -1e6f}, Vector2{-37, 12}}) {
        EXPECT_TRUE(field.ValidatePosition(p));
        EXPECT_FALSE(field.IsPointOutsideRight(p, distance));
        EXPECT_EQ(distance, 0);
        EXPECT_FALSE(field.IsPointOutsideBottom(p, distance));
    }
}

}  // namespace
}  // namespace Halcyon::testing
