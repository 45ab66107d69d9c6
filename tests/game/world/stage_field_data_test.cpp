/*
 * Checks how field layouts are read from JSON: faulty texts must be refused with an error that
 * names the file and the place in it, and pieces a good text omits must read as absent. The last
 * test loads the real stage catalogue and holds each stage's layout against its stage type.
 */
#include "game/world/stage_field_data.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/catalogues.h"
#include "game/flow/stage_data.h"

namespace Halcyon {
namespace {

// Paths count from zero and point at the narrowest place at fault. A repeated slot is reported on
// the second piece, pieces[1].slot, while a missing ground tile has no piece to point at and is
// reported on the whole list.
TEST(StageFieldDataTest, BadLayoutsAreRefusedWithFileAndPath) {
    struct Case {
        const char* what;
        const char* text;
        const char* path;
    } cases[] = {
        {"no ground tile",
         R"({"pieces": [{"slot": "Left", "sprite": "w", "size": {"x": 1, "y": 1}, "details": []}]})", "pieces"},
        {"a slot twice",
         R"({"pieces": [{"slot": "Background", "sprite": "g", "size": {"x": 1, "y": 1}, "details": []},
                        {"slot": "Background", "sprite": "g", "size": {"x": 1, "y": 1}, "details": []}]})",
         "pieces[1].slot"},
        {"a flat piece",
         R"({"pieces": [{"slot": "Background", "sprite": "g", "size": {"x": 4, "y": 0}, "details": []}]})",
         "pieces[0].size"},
        {"a negative detail",
         R"({"pieces": [{"slot": "Background", "sprite": "g", "size": {"x": 4, "y": 4}, "details": [
             {"sprite": "d", "position": {"x": 0, "y": 0}, "size": {"x": -1, "y": 0}, "rotation": 0}]}]})",
         "pieces[0].details[0].size"},
        {"an unknown slot",
         R"({"pieces": [{"slot": "Middle", "sprite": "g", "size": {"x": 4, "y": 4}, "details": []}]})",
         "pieces[0].slot"},
        {"a size of the wrong type",
         R"({"pieces": [{"slot": "Background", "sprite": "g", "size": [4, 4], "details": []}]})", "pieces[0].size"},
        {"an unknown member",
         R"({"pieces": [{"slot": "Background", "sprite": "g", "size": {"x": 4, "y": 4}, "details": [], "tint": 1}]})",
         "pieces[0].tint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh layout for each case, so nothing read from an earlier text can affect the next.
        StageFieldData layout;
        try {
            layout.Read(c.text, "data/fields/bad.json");
            // Reached only when Read returns normally. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DesignDataError& e) {
            EXPECT_EQ(e.file(), "data/fields/bad.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

TEST(StageFieldDataTest, SlotsTheLayoutLeavesOutHaveNoTemplate) {
    StageFieldData layout;
    // A corner is accepted without the walls beside it; of the pieces, only the ground is demanded
    // by the reader.
    layout.Read(R"({"pieces": [{"slot": "Background", "sprite": "g", "size": {"x": 4, "y": 4}, "details": []},
                               {"slot": "BottomLeft", "sprite": "c", "size": {"x": 4, "y": 4}, "details": []}]})",
                "data/fields/two.json");
    EXPECT_TRUE(layout.BackgroundTemplate());
    EXPECT_TRUE(layout.BottomLeftTemplate());
    EXPECT_FALSE(layout.TopTemplate());
    EXPECT_FALSE(layout.LeftTemplate());
    EXPECT_FALSE(layout.TopRightTemplate());
}

// Each shipped stage's layout has the pieces its field kind draws: walls beside a column, banks
// along a row, and all four walls and corners around a closed field.
TEST(StageFieldDataTest, EveryShippedStageHasTheWallsItsFieldKindShows) {
    // The assets path has to be set before the catalogue is loaded, because loading reads from it.
    engine::Application::SetAssetsPath(HALCYON_ASSETS_SOURCE_DIR);
    StagesDatabase stages;
    stages.Load(Catalogues::Timelines());
    for (int id = 0; id < stages.StagesCount(); ++id) {
        SCOPED_TRACE(stages.GetStage(id).DisplayName());
        const StageFieldData& layout = stages.GetStage(id).GetStageFieldData();
        EXPECT_TRUE(layout.BackgroundTemplate());
        switch (stages.GetStage(id).GetStageType()) {
            case StageType::Endless: break;
            case StageType::VerticalEndless:
                EXPECT_TRUE(layout.LeftTemplate() && layout.RightTemplate());
                break;
            case StageType::HorizontalEndless:
                EXPECT_TRUE(layout.TopTemplate() && layout.BottomTemplate());
                break;
            case StageType::Rect:
                // The cast relies on the walls and corners holding the values 1 to 8 in
                // FieldPieceSlot. Renumbering the enum would make this loop ask for the wrong
                // pieces.
                for (int slot = 1; slot <= 8; ++slot) EXPECT_TRUE(layout.Template(FieldPieceSlot(slot))) << slot;
                break;
        }
    }
}

}  // namespace
}  // namespace Halcyon
