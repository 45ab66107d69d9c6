/*
 * Checks the table of experience requirements and the manager that turns gains into level-ups. The
 * first tests cover looking up, validating and shipping the table; the rest drive a manager wired
 * to a small hand-made table, a bar, a label and a save record. A gain is scaled by the developer
 * factor and may raise a level at once, while further levels follow at intervals, so tests advance
 * frames before reading the end result. Init must come before any gain, since it picks the
 * starting level from the preset, the save or zero.
 */
#include "game/flow/experience_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/design_data.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/flow/experience_data.h"
#include "game/flow/experience_ui.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_save.h"
#include "tests/game/foundation/easing/scheduler_fixture.h"

namespace Halcyon {
namespace {

// Fills the rows directly, without Load or Validate, so a test can also build tables that loading
// would refuse.
ExperienceData Table(std::vector<float> requirements) {
    ExperienceData data;
    for (float xp : requirements) data.levels.push_back({.multiplier = 0, .xp = xp});
    return data;
}

TEST(ExperienceDataTest, TheLastRequirementRepeatsForEveryLevelPastTheTable) {
    ExperienceData data = Table({5, 8, 1000});
    struct Case {
        int level;
        float xp;
    };
    // Levels 0 to 2 read their own row; 3 and 57 lie past the three rows and get the last one's
    // 1000.
    for (Case c : {Case{0, 5}, Case{1, 8}, Case{2, 1000}, Case{3, 1000}, Case{57, 1000}})
        EXPECT_EQ(data.GetXP(c.level), c.xp) << c.level;
}

TEST(ExperienceDataTest, AnEmptyTableOrARequirementThatIsNotAboveZeroIsRefusedNamingTheRow) {
    struct Case {
        const char* text;
        const char* path;
    };
    // In the second row the multiplier is 0 as well, yet the error must name xp: a multiplier of 0
    // is allowed and means that an earlier one still applies.
    for (Case c : {Case{R"({"levels": []})", "levels"},
                   Case{R"({"levels": [{"multiplier": 1.2, "xp": 5}, {"multiplier": 0, "xp": 0}]})", "levels[1].xp"},
                   Case{R"({"levels": [{"multiplier": 1.2, "xp": -3}]})", "levels[0].xp"}}) {
        ExperienceData data;
        engine::ReadDesignData(c.text, "experience.json", data);
        try {
            data.Validate("data/experience.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const engine::DesignDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
    }
}

// Each stored requirement is the one before times the row's multiplier, or the latest positive
// one before it; a hand edit that breaks the rule shows here.
TEST(ExperienceDataTest, TheShippedTableFollowsItsMultipliers) {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    ExperienceData data;
    data.Load();
    ASSERT_GE(data.levels.size(), 2u);
    float multiplier = data.levels[0].multiplier;
    for (size_t i = 1; i < data.levels.size(); ++i) {
        // With a first requirement of 5 and multipliers 1.2, 0, 0 the next rows must hold 6 and
        // 7.2. Each row is compared with the stored one before it, so rounding does not add up
        // along the table.
        if (data.levels[i].multiplier > 0) multiplier = data.levels[i].multiplier;
        EXPECT_NEAR(data.levels[i].xp, data.levels[i - 1].xp * multiplier, 0.01) << "levels[" << i << "]";
    }
}

class ExperienceManagerTest : public Easing::SchedulerTest {
protected:
    // A power of two is exact in binary, so adding up frames brings no rounding error into the
    // measured times.
    static constexpr double kFrame = 1.0 / 64;

    // The members below are built before this body runs, so the bar and the manager exist when
    // they are wired together here. The manager gets a pointer to data_, so a test that assigns a
    // new table to data_ changes what the manager reads.
    ExperienceManagerTest() {
        engine::GameObject& bar = engine::GameObject::Create("Bar");
        auto& rect = bar.AddComponent<engine::ui::RectTransform>();
        // With a width of 500 the right padding is the unfilled part of the bar: 500 when empty,
        // 300 at 40 percent.
        rect.SetSizeDelta({500, 40});
        ui_.rectMask = &bar.AddComponent<engine::ui::RectMask2D>();
        ui_.levelText = &engine::GameObject::Create("Label").AddComponent<engine::ui::Text>();
        manager_.experienceData = &data_;
        manager_.experienceUI = &ui_;
        levelUps_ = manager_.onXpLevelChanged.Subscribe([this](int level) {
            levels_.push_back(level);
            times_.push_back(engine::Time::time());
        });
    }
    // Can be called again on the same manager, which the tests with several cases do. The frame
    // afterwards lets the fresh state settle before the first gain.
    void Init(const PresetData* preset = nullptr) {
        manager_.Init(preset, save_);
        Frames(1, kFrame);
    }
    float RightPadding() const { return ui_.rectMask->padding().right; }

    ExperienceData data_ = Table({10, 20, 30, 40, 1000});
    std::shared_ptr<StageSave> save_ = std::make_shared<StageSave>();
    ExperienceUI& ui_ = engine::GameObject::Create("Experience Bar").AddComponent<ExperienceUI>();
    ExperienceManager& manager_ = engine::GameObject::Create("Experience").AddComponent<ExperienceManager>();
    std::vector<int> levels_;
    std::vector<double> times_;
    // Declared last and so destroyed first, before the two vectors its handler writes to.
    engine::Subscription levelUps_;
};

TEST_F(ExperienceManagerTest, AGainThatExactlyFillsTheBarLevelsUpOnceAndLeavesNothing) {
    save_->ResetStageData = true;
    Init();
    manager_.AddXP(4);
    EXPECT_TRUE(levels_.empty());
    EXPECT_FLOAT_EQ(RightPadding(), 0.6f * 500);
    manager_.AddXP(6);
    EXPECT_EQ(levels_, std::vector<int>{1});
    EXPECT_EQ(manager_.Level(), 1);
    EXPECT_EQ(manager_.XP(), 0);
    EXPECT_EQ(manager_.TargetXP(), 20);
    EXPECT_EQ(ui_.levelText->text(), "LVL 2");
    EXPECT_FLOAT_EQ(RightPadding(), 500);
    EXPECT_EQ(save_->XPLEVEL, 1);
    EXPECT_EQ(save_->XP, 0);
    // Twenty frames are about 0.31 s, enough for three more level-ups if the exact fill had left
    // any pending.
    Frames(20, kFrame);
    EXPECT_EQ(levels_.size(), 1u) << "no later level-up from an exact fill";
}

TEST_F(ExperienceManagerTest, AGainOfThreeLevelsRaisesThemATenthOfASecondApartAndEndsAtTheLeftover) {
    save_->ResetStageData = true;
    Init();
    // The 75 points pay 10, 20 and 30 and leave 15 of the 40 that level 3 asks for, which puts the
    // padding at 0.625 x 500 = 312.5.
    manager_.AddXP(10 + 20 + 30 + 15);  // three levels and half of the fourth
    EXPECT_EQ(levels_, std::vector<int>{1}) << "the first level-up comes at once";
    Frames(40, kFrame);
    ASSERT_EQ(levels_, (std::vector<int>{1, 2, 3}));
    // A level-up waits for the first frame after the interval, hence up to one frame of delay. At
    // 64 frames a second 0.1 s falls between frames 6 and 7, so the gap is 7 frames. The wait must
    // restart at each level-up: on a fixed schedule the third level would come at frame 13, only 6
    // frames after the second, and miss the lower bound.
    for (size_t i = 1; i < times_.size(); ++i) {
        EXPECT_GE(times_[i] - times_[i - 1], ExperienceManager::kLevelUpInterval - 1e-9) << i;
        EXPECT_LE(times_[i] - times_[i - 1], ExperienceManager::kLevelUpInterval + kFrame + 1e-9) << i;
    }
    EXPECT_EQ(manager_.Level(), 3);
    EXPECT_FLOAT_EQ(manager_.XP(), 15);
    EXPECT_FLOAT_EQ(RightPadding(), (1 - 15.0f / 40) * 500);
    EXPECT_EQ(ui_.levelText->text(), "LVL 4");
    EXPECT_EQ(save_->XPLEVEL, 3);
}

TEST_F(ExperienceManagerTest, AGainDuringTheLevelUpsJoinsThemInsteadOfStartingASecondRun) {
    save_->ResetStageData = true;
    Init();
    manager_.AddXP(10 + 20);  // two levels: the second 0.1 s later
    // After the first level 20 points are waiting; this makes them 50, which pay exactly 20 and
    // 30. A second run would raise a level of its own beside the first and break the spacing
    // checked below.
    manager_.AddXP(30);       // the third level, in the same run
    Frames(40, kFrame);
    EXPECT_EQ(levels_, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(manager_.XP(), 0);
    for (size_t i = 1; i < times_.size(); ++i)
        EXPECT_GE(times_[i] - times_[i - 1], ExperienceManager::kLevelUpInterval - 1e-9) << i;
}

TEST_F(ExperienceManagerTest, ALevelPastTheTableAsksForItsLastRequirement) {
    PresetData preset;
    preset.xpLevel = 9;
    Init(&preset);
    EXPECT_EQ(manager_.TargetXP(), 1000);
    manager_.AddXP(999);
    EXPECT_TRUE(levels_.empty());
    manager_.AddXP(1);
    EXPECT_EQ(levels_, std::vector<int>{10});
    EXPECT_EQ(manager_.TargetXP(), 1000);
}

// A continued run resumes the saved level and bar; a new run and a preset start elsewhere.
TEST_F(ExperienceManagerTest, AContinuedRunResumesItsSavedLevelAndBar) {
    save_->XPLEVEL = 4;
    save_->XP = 12.5f;
    save_->ResetStageData = false;
    Init();
    EXPECT_EQ(manager_.Level(), 4);
    EXPECT_EQ(manager_.XP(), 12.5f);
    EXPECT_EQ(ui_.levelText->text(), "LVL 5");
    // Level 4 asks for 1000, so the saved 12.5 fills 1.25 percent of the bar and leaves a padding
    // of 493.75.
    EXPECT_FLOAT_EQ(RightPadding(), (1 - 12.5f / data_.GetXP(4)) * 500);
}

TEST_F(ExperienceManagerTest, ANewRunStartsAtZeroAndAPresetAtItsLevelWhateverWasSaved) {
    struct Case {
        bool reset;
        int presetLevel;  // -1: no preset
        int level;
        float xp;
    };
    // The middle row shows that a preset wins even over a run to be continued, and that it starts
    // with no experience instead of taking the saved 12.5.
    for (Case c : {Case{true, -1, 0, 0}, Case{false, 2, 2, 0}, Case{true, 3, 3, 0}}) {
        save_->XPLEVEL = 4;
        save_->XP = 12.5f;
        save_->ResetStageData = c.reset;
        PresetData preset;
        preset.xpLevel = c.presetLevel;
        Init(c.presetLevel >= 0 ? &preset : nullptr);
        EXPECT_EQ(manager_.Level(), c.level) << c.presetLevel;
        EXPECT_EQ(manager_.XP(), c.xp) << c.presetLevel;
        EXPECT_EQ(manager_.TargetXP(), data_.GetXP(c.level));
        EXPECT_EQ(ui_.levelText->text(), "LVL " + std::to_string(c.level + 1));
        // Saved at once: the last run's level neither shows in this one's statistics nor comes
        // back with a continuation before the first level-up.
        EXPECT_EQ(save_->XPLEVEL, c.level) << c.presetLevel;
        EXPECT_EQ(save_->XP, c.xp) << c.presetLevel;
    }
}

// A table the load would refuse (made by hand here): a level that asks for nothing logs an error
// and stops the level-ups there, rather than raising one every tenth of a second for good; the
// experience is still kept.
TEST_F(ExperienceManagerTest, ALevelAskingForNothingStopsTheLevelUpsInsteadOfLoopingThem) {
    struct Case {
        const char* table;
        std::vector<float> requirements;
        std::vector<int> levels;
    };
    for (const Case& c : {Case{"Empty", {}, {}}, Case{"ZeroFirst", {0, 10}, {}}, Case{"ZeroSecond", {10, 0}, {1}},
                          Case{"ZeroAfterTwo", {5, 5, 0}, {1, 2}}}) {
        // Made anew for each case, so that an error logged by the previous table can't satisfy
        // this one's check.
        engine::LogCapture log;
        data_ = Table(c.requirements);
        levels_.clear();
        save_->ResetStageData = true;
        Init();
        manager_.AddXP(25);
        // 120 frames are almost two seconds, time for about 17 more level-ups if they did not
        // stop.
        Frames(120, kFrame);
        EXPECT_EQ(levels_, c.levels) << c.table;
        // The number of levels gained is also the level where the manager stands, so it is the one
        // the error must name: 0 for the empty table, 2 after {5, 5, 0}.
        EXPECT_TRUE(log.Contains("The experience table has no requirement for level " + std::to_string(c.levels.size()),
                                 engine::LogLevel::Error))
            << c.table;
        float spent = 0;
        // Only levels really gained are paid for: {10, 0} spends 10 and keeps 15, while an empty
        // table keeps all 25.
        for (size_t i = 0; i < c.levels.size(); ++i) spent += c.requirements[i];
        EXPECT_FLOAT_EQ(manager_.XP(), 25 - spent) << c.table;
    }
}

TEST_F(ExperienceManagerTest, TheDeveloperFactorMultipliesEveryGain) {
    save_->ResetStageData = true;
    Init();
    ExperienceManager::developerXPMultiplier = 2.5f;
    manager_.AddXP(2);
    // The factor is static, so it goes back to 1 as soon as the gain is made. 2 x 2.5 gives 5,
    // below the 10 of the first level, so no level-up hides the result.
    ExperienceManager::developerXPMultiplier = 1;
    EXPECT_FLOAT_EQ(manager_.XP(), 5);
    EXPECT_FLOAT_EQ(save_->XP, 5);
}

}  // namespace
}  // namespace Halcyon
