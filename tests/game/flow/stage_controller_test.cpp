#include "game/flow/stage_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/catalogues.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_save.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon {
namespace {

std::string BossClip(double start, double duration) {
    return R"({"type": "Boss", "start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
           R"(, "bossType": "Crab", "bossUIWarningDuration": 2, "bossRedCircleSpawnDuration": 1,
              "bossRedCircleStayDuration": 2, "bossSpawnOffsetFromPlayer": {"x": 0, "y": 1.5},
              "shouldSpawnChest": false})";
}

class StartTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two boss tracks; the second's clip overlaps the first's, which comes first in track order.
        std::string text = R"({"tracks": [{"type": "BossTrack", "name": "Bosses", "clips": [)" + BossClip(120, 30) + "," +
                           BossClip(300, 30) + R"(]}, {"type": "BossTrack", "name": "Late", "clips": [)" +
                           BossClip(125, 20) + "]}]}";
        director_.SetTimeline(Catalogues::Timelines().Parse(text, "test.json"));
    }
    engine::Runtime runtime_;
    engine::PlayableDirector& director_ = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
};

// A run continued inside a boss fight restarts the fight; on the clip's edges too.
TEST_F(StartTimeTest, ASavedTimeInsideABossClipSnapsToItsStart) {
    struct Case {
        double saved, start;
    };
    for (Case c : {Case{0, 0}, Case{119.9, 119.9}, Case{120, 120}, Case{125, 120}, Case{150, 120},
                   Case{150.01, 150.01}, Case{299, 299}, Case{330, 300}, Case{500, 500}}) {
        EXPECT_DOUBLE_EQ(StageController::StartTime(director_, c.saved, nullptr), c.start) << c.saved;
    }
}

TEST_F(StartTimeTest, APresetStartsAtItsOwnTimeWhateverWasSaved) {
    PresetData preset;
    preset.startTime = 310;  // inside a boss clip: a preset is taken as it stands
    EXPECT_DOUBLE_EQ(StageController::StartTime(director_, 125, &preset), 310);
}

TEST(StageProgressTest, OnlyAWinOnTheFurthestStageOpensTheNextAndNeverPastTheLast) {
    struct Case {
        int maxReached, selected, stages, maxAfter;
    };
    for (Case c : {Case{0, 0, 5, 1}, Case{2, 2, 5, 3}, Case{3, 1, 5, 3} /* a replay */,
                   Case{4, 4, 5, 4} /* the last stage */, Case{0, 0, 1, 0}}) {
        StageSave save;
        save.SetMaxReachedStageId(c.maxReached);
        save.SetSelectedStageId(c.selected);
        StageController::RaiseProgress(save, c.stages);
        EXPECT_EQ(save.MaxReachedStageId(), c.maxAfter) << c.maxReached << " " << c.selected << " of " << c.stages;
    }
}

TEST(DefeatMessageTest, WholeSecondsTowardZeroAndTheLevel) {
    EXPECT_EQ(StageController::DefeatMessage(63.9, 4), "time_63_lvl_4");
    EXPECT_EQ(StageController::DefeatMessage(0.99, 0), "time_0_lvl_0");
    EXPECT_EQ(StageController::DefeatMessage(900, 37), "time_900_lvl_37");
}

class StageRunControllerTest : public testing::StageRunTest {};

TEST_F(StageRunControllerTest, AContinuedRunRestartsTheBossFightItWasIn) {
    const engine::TimelineClip& boss = Catalogues::Get().stages.GetStage(0).Timeline()->tracks[0]->clips[0];
    StartRun(0, 0, float(boss.start + 5));
    EXPECT_NEAR(Director().time(), boss.start, kFrame * 1.5);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Playing);
}

TEST_F(StageRunControllerTest, ANewRunStartsAtZeroAndTheRecordFollowsTheClock) {
    StartRun();
    Seconds(1);
    EXPECT_NEAR(Director().time(), 1, kFrame * 1.5);
    EXPECT_FLOAT_EQ(GameController::Stage().Time, float(Director().time()));
}

TEST_F(StageRunControllerTest, APresetReplacesTheSavedTime) {
    auto preset = std::make_shared<PresetData>();
    preset->startTime = 42;
    Content::SetTestingPreset(preset);
    StartRun(0, 0, 125);
    EXPECT_NEAR(Director().time(), 42, kFrame * 1.5);
}

// The timeline played to its end: the next stage opens, the run is over and saved, time stands.
TEST_F(StageRunControllerTest, TheTimelinesEndIsAVictory) {
    StartRun();
    Director().SetTime(Director().duration() - 0.05);
    Seconds(0.2);
    StageSave& stage = GameController::Stage();
    EXPECT_EQ(stage.MaxReachedStageId(), 1);
    EXPECT_FALSE(stage.IsPlaying);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(StageController::instance->HasRunEnded());
    EXPECT_TRUE(Player().IsAlive());
}

// The revive's blast is sized by the player's damage multiplier, whatever the character.
TEST_F(StageRunControllerTest, TheReviveBlastIsAThousandTimesThePlayersDamage) {
    StartRun(0, 3);
    Player().RecalculateDamage(2);
    EXPECT_FLOAT_EQ(StageController::ReviveBlastDamage(Player()),
                    Catalogues::Get().characters.GetCharacterData(3).BaseDamage() * 2 * 1000);
}

}  // namespace
}  // namespace Halcyon
