/*
 * Pins down the record of stage progress: its defaults and text form, its selection event, and the
 * clamping of ids to the stages that exist. Each test builds its own StageSave, so no state passes
 * between them.
 */
#include "game/flow/stage_save.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Halcyon {
namespace {

TEST(StageSaveTest, NewRecordAndItsTextInFieldOrder) {
    StageSave save;
    EXPECT_TRUE(save.IsFirstStageSelected());
    EXPECT_TRUE(save.IsMaxReachedStageSelected());
    EXPECT_FALSE(save.IsPlaying);
    EXPECT_EQ(engine::ToRecordText(save),
              R"({"maxReachedStageId":0,"selectedStageId":0,"isPlaying":false,"time":0.0,"resetAbilities":false,)"
              R"("xpLevel":0,"xp":0.0,"enemiesKilled":0})");
    StageSave back;
    // Three members are given, out of field order, so reading must go by name.
    engine::ReadRecordText(R"({"selectedStageId":2,"time":125.5,"isPlaying":true})", back);
    EXPECT_EQ(back.SelectedStageId(), 2);
    EXPECT_FLOAT_EQ(back.Time, 125.5f);
    EXPECT_TRUE(back.IsPlaying);
    EXPECT_EQ(back.MaxReachedStageId(), 0) << "missing members keep their defaults";
}

TEST(StageSaveTest, SelectingRaisesTheEventEvenForTheSameId) {
    StageSave save;
    int raised = 0, last = -1;
    engine::Subscription counting = save.onSelectedStageChanged.Subscribe([&](int id) {
        ++raised;
        last = id;
    });
    // A new record already selects stage 0, so this call changes nothing and must still raise the
    // event.
    save.SetSelectedStageId(0);
    save.SetSelectedStageId(3);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(save.IsMaxReachedStageSelected());
}

TEST(StageSaveTest, IdsFromAnotherBuildAreKeptInsideTheCatalogue) {
    engine::LogCapture log;
    StageSave save;
    // With 5 stages the valid ids are 0 to 4, so 9 comes down to 4 and -2 goes up to 0.
    save.maxReachedStageId = 9;
    save.selectedStageId = -2;
    EXPECT_TRUE(save.KeepStagesInRange(5));
    EXPECT_EQ(save.MaxReachedStageId(), 4);
    EXPECT_EQ(save.SelectedStageId(), 0);
    EXPECT_TRUE(log.Contains("The saved furthest stage 9 is not a stage of this game; using 4", engine::LogLevel::Warning));
    EXPECT_FALSE(save.KeepStagesInRange(5)) << "ids in range are left alone";
}

}  // namespace
}  // namespace Halcyon
