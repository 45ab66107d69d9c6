#include "game/flow/stage_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialization/nrbf_writer.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/catalogues.h"
#include "game/flow/preset_data.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_database.h"
#include "game/foundation/save/string_hash.h"
#include "game/world/camera_manager.h"
#include "game/world/endless_field_behavior.h"
#include "game/world/follow_player_behavior.h"
#include "game/world/rect_field_behavior.h"
#include "game/world/stage_field_manager.h"
#include "game/world/strip_field_behavior.h"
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
    StartRun(0, 0, float(boss.start + 5), false);
    EXPECT_NEAR(Director().time(), boss.start, kFrame * 1.5);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Playing);
}

TEST_F(StageRunControllerTest, ANewRunStartsAtZeroAndTheRecordFollowsTheClock) {
    StartRun(0, 0, std::nullopt, false);
    EXPECT_NEAR(Director().time(), 0, kFrame * 1.5);
    TakeOfferedWeapon();
    const double chosenAt = Director().time();
    Seconds(1);
    EXPECT_NEAR(Director().time(), chosenAt + 1, kFrame * 1.5);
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

// After a defeat, the revive's blast hits every enemy alive at that moment with 1000 times the
// player's damage: the common ones die, a tougher one is left with exactly that much less.
TEST_F(StageRunControllerTest, TheReviveBlastHitsEveryLiveEnemyWithAThousandTimesThePlayersDamage) {
    StartRun(0, 3);
    Player().RecalculateDamage(2);
    const float blast = StageController::ReviveBlastDamage(Player());
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    Timeline::WaveOverride tougher;
    tougher.useHPOverride = true;
    tougher.hpOverride = blast * 3;
    const int alreadyThere = spawner.AliveCount();  // whatever the timeline has sent so far
    spawner.Spawn(Enemy::EnemyType::Bat, &tougher);
    ASSERT_EQ(spawner.AliveCount(), alreadyThere + 1) << "the tough bat";
    engine::Ref<Enemy::EnemyBehavior> tough = spawner.Enemies().back();
    std::vector<engine::Ref<Enemy::EnemyBehavior>> common;
    for (int i = 0; i < 4; ++i)
        if (Enemy::EnemyBehavior* bat = spawner.Spawn(Enemy::EnemyType::Bat, {3.0f + float(i), 3})) common.emplace_back(*bat);
    ASSERT_EQ(common.size(), 4u);
    const float toughBefore = tough->HP();
    ASSERT_GT(toughBefore, blast);
    Player().TakeDamage(1e6f);
    Seconds(0.6);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    StageController::ResurrectPlayer();
    for (const auto& bat : common) EXPECT_FALSE(bat && bat->IsAlive());
    ASSERT_TRUE(tough && tough->IsAlive());
    EXPECT_FLOAT_EQ(tough->HP(), toughBefore - blast);
    EXPECT_EQ(spawner.AliveCount(), 1) << "only the tough bat is left";
}

// Every stage's run lays that stage's field kind under the player, lights it with the stage's
// colours, and the camera keeps the player centred as it walks, its health bar above it.
TEST_F(StageRunControllerTest, EachStagesRunLaysItsFieldAndLightsItWithItsColours) {
    const StagesDatabase& stages = Catalogues::Get().stages;
    for (int id = 0; id < stages.StagesCount(); ++id) {
        if (id > 0) {
            GameController::LoadMainMenu();
            for (int i = 0; i < 60 && StageController::instance; ++i) Frames(1);
        }
        StartRun(id);
        const StageData& stage = stages.GetStage(id);
        ASSERT_NE(StageController::FieldManager(), nullptr);
        IFieldBehavior* field = StageController::FieldManager()->Field();
        bool rightKind = false;
        switch (stage.GetStageType()) {
            case StageType::Endless: rightKind = dynamic_cast<EndlessFieldBehavior*>(field); break;
            case StageType::VerticalEndless: rightKind = dynamic_cast<VerticalFieldBehavior*>(field); break;
            case StageType::HorizontalEndless: rightKind = dynamic_cast<HorizontalFieldBehavior*>(field); break;
            case StageType::Rect: rightKind = dynamic_cast<RectFieldBehavior*>(field); break;
        }
        EXPECT_TRUE(rightKind) << stage.DisplayName();
        CameraManager* camera = StageController::CameraController();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->spotlightRenderer->color(), stage.SpotlightColor()) << stage.DisplayName();
        EXPECT_EQ(camera->spotlightShadowRenderer->color(), stage.SpotlightShadowColor()) << stage.DisplayName();
        input_.InjectKey(engine::KeyCode::UpArrow, true);
        Seconds(0.5);
        input_.InjectKey(engine::KeyCode::UpArrow, false);
        Frames(1);
        EXPECT_GT(PlayerPosition().y, 0.9f) << stage.DisplayName();
        EXPECT_EQ(CameraManager::Position(), PlayerPosition()) << stage.DisplayName();
        engine::GameObject* bar = engine::GameObject::Find("Player Healthbar");
        ASSERT_NE(bar, nullptr);
        auto* follow = bar->GetComponent<FollowPlayerBehavior>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(bar->transform().position(), Player().transform().position() + follow->offset)
            << stage.DisplayName() << ": the health bar rides above the player";
    }
}

// A defeat at 63.9 s with the saved level 4: the analytics event names both, the game freezes, the
// run is no longer one to continue, and the end of the run asks for an interstitial.
TEST_F(StageRunControllerTest, ADefeatIsReportedWithItsTimeAndLevelAndAsksForAnInterstitial) {
    engine::LogCapture log;
    StartRun();
    GameController::Stage().XPLEVEL = 4;
    Director().SetTime(63.9 - 0.5);  // onPlayerDied comes 0.5 s after the lethal hit
    Player().TakeDamage(1e6f);
    Seconds(0.6);
    EXPECT_NEAR(Director().time(), 63.9, kFrame * 1.5);
    // Said by the analytics service's LogEvent as it sends the event.
    EXPECT_TRUE(log.Contains("LogEvent die_time_63_lvl_4")) << "the analytics event";
    EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet.") || log.Contains("Showing interstitial ad."));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(GameController::Stage().IsPlaying);
    EXPECT_TRUE(StageController::instance->HasRunEnded());
}

// A save from another build whose selected stage and character this catalogue lacks: start-up
// warns and clamps, and PLAY runs the clamped stage with the first character.
class OutOfRangeSaveTest : public testing::MainMenuTest {
protected:
    void WriteSave(std::vector<std::pair<std::string, std::string>> cells) {
        Save::SaveDatabase database;
        for (auto& [key, json] : cells)
            database.saveCellsList.Add(std::make_shared<Save::SaveCell>(Save::SaveCell::FromText(Save::StringHash(key), json)));
        database.Flush();
        std::vector<uint8_t> bytes = engine::nrbf::WriteNrbf(database.ToGraph());
        std::ofstream(std::filesystem::path(dir_.path()) / "game_save", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    engine::PhysicsWorld2D physics_;
};

TEST_F(OutOfRangeSaveTest, IdsOutsideTheCataloguesAreClampedWithAWarningAndTheRunPlays) {
    WriteSave({{"Stage", R"({"maxReachedStageId": 40, "selectedStageId": 17})"},
               {"Characters", R"({"boughtCharacterIds": [0, 3], "selectedCharacterId": 9})"}});
    engine::LogCapture log;
    OpenMainMenu();
    const int lastStage = Catalogues::Get().stages.StagesCount() - 1;
    EXPECT_TRUE(log.Contains("The saved selected stage 17 is not a stage of this game; using " + std::to_string(lastStage),
                             engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("The saved selected character 9 is not a character of this game; using 0",
                             engine::LogLevel::Warning));
    GameController::LoadStage();
    for (int i = 0; i < 60 && !StageController::instance; ++i) Frames(1);
    ASSERT_TRUE(StageController::instance);
    Frames(2);
    EXPECT_EQ(StageController::Stage(), &Catalogues::Get().stages.GetStage(lastStage));
    ASSERT_TRUE(PlayerBehavior::Player());
    EXPECT_EQ(PlayerBehavior::Player()->CharacterId(), 0);
}

}  // namespace
}  // namespace Halcyon
