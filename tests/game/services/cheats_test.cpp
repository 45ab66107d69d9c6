/*
 * Drives the developer cheats by handing text to their static OnEndEdit() and reading back the
 * state it changes. Number parsing is checked alone; the other tests run with the main menu open
 * and look at the bank, the stage progress, the experience multiplier and the time scale.
 */
#include "game/services/cheats/cheats.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/flow/currency_save.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Cheats {
namespace {

TEST(CheatsTest, FieldsReadWholeNumbersAndAnythingElseAsZero) {
    struct Case {
        const char* text;
        int number;
    };
    // The whole text must be a number: a trailing letter, a decimal point or a leading space gives
    // 0. So does a value too large for a 32-bit int, which is not clamped.
    for (Case c : {Case{"42", 42}, Case{"-100", -100}, Case{"0", 0}, Case{"", 0}, Case{"abc", 0}, Case{"12abc", 0},
                   Case{"3.5", 0}, Case{" 7", 0}, Case{"99999999999", 0}})
        EXPECT_EQ(ParseNumber(c.text), c.number) << "'" << c.text << "'";
}

class BankCheatsTest : public Halcyon::testing::MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        OpenMainMenu();
    }
};

TEST_F(BankCheatsTest, TheGoldFieldDepositsAndANegativeNumberTakesAwayDownToZero) {
    Halcyon::Currency::CurrencySave& gold = Halcyon::GameController::Gold();
    Cheat_Gold::OnEndEdit("250");
    EXPECT_EQ(gold.Amount(), 250);
    Cheat_Gold::OnEndEdit("-100");
    EXPECT_EQ(gold.Amount(), 150);
    // Letters parse to 0, so this deposits nothing and the 150 stays.
    Cheat_Gold::OnEndEdit("lots");
    EXPECT_EQ(gold.Amount(), 150);
    Cheat_Gold::OnEndEdit("-1000");
    EXPECT_EQ(gold.Amount(), 0) << "the bank never goes below empty";
}

TEST_F(BankCheatsTest, TheStageFieldOpensTheStagesUpToItsNumber) {
    Halcyon::StageSave& stage = Halcyon::GameController::Stage();
    Cheat_Stage::OnEndEdit("3");
    EXPECT_EQ(stage.MaxReachedStageId(), 3);
    Cheat_Stage::OnEndEdit("0");
    EXPECT_EQ(stage.MaxReachedStageId(), 3) << "0 changes nothing";
    // A negative number resets the progress to stage 0, unlike 0 itself, which is ignored.
    Cheat_Stage::OnEndEdit("-2");
    EXPECT_EQ(stage.MaxReachedStageId(), 0) << "the first stage stays open";
}

TEST_F(BankCheatsTest, ZeroOrLettersPutTheMultiplierAndTheTimeScaleBackToOne) {
    struct Case {
        const char* text;
        float value;
    };
    for (Case c : {Case{"3", 3}, Case{"0", 1}, Case{"fast", 1}, Case{"2", 2}}) {
        Cheat_ExpMult::OnEndEdit(c.text);
        EXPECT_EQ(Halcyon::ExperienceManager::developerXPMultiplier, c.value) << c.text;
        Cheat_TimeScale::OnEndEdit(c.text);
        EXPECT_EQ(engine::Time::timeScale(), c.value) << c.text;
    }
    // Both values are static and outlive the test, so they are put back to 1 for the tests that
    // follow.
    Cheat_ExpMult::OnEndEdit("0");
    Cheat_TimeScale::OnEndEdit("0");
}

}  // namespace
}  // namespace Cheats
