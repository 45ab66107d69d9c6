/*
 * Runs a real stage and checks what its screen shows: the clock, the gold, the boss warning and
 * the canvas switch. The tests act through the stage's sequencer, its saves or the screen's own
 * methods, let frames pass where a change needs them, and then read labels and alphas. StartRun
 * has to come first in each test, since the screen is fetched from the running stage.
 */
#include "game/ui/hud/game_screen_behavior.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/currency_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/hud/ui_timer.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::UI {
namespace {

// The screen of a real run, as the stage scene lays it out.
class GameScreenTest : public testing::StageRunTest {
protected:
    // Fetched anew at each call and dereferenced unchecked, so a run must have been started.
    static GameScreenBehavior& Screen() { return *StageController::GameScreen(); }
    static engine::ui::CanvasGroup& Warning() { return *Screen().bossfightWarning; }
    static engine::ui::CanvasGroup& TopBar() { return *Screen().topUI; }
    // Inactive objects too (the pause button waits for its window).
    static engine::GameObject& Named(const char* name) {
        for (engine::Transform* t : Screen().gameObject().GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject().name() == name) return t->gameObject();
        // Throwing names the missing object in the failure instead of crashing on a null
        // reference.
        throw std::runtime_error(std::string("no object '") + name + "' on the screen");
    }
};

TEST_F(GameScreenTest, TheClockFollowsTheSequencerAndKeepsTheRecordsTime) {
    StartRun();
    // The half second checks truncation: 65.5 is one minute and 5.5 seconds, shown as 01:05. The
    // frame after it carries the time to the label and to the stage record.
    Director().SetTime(65.5);
    Frames(1);
    EXPECT_EQ(TextOf("timer"), "01:05");
    EXPECT_FLOAT_EQ(GameController::Stage().Time, float(Director().time()));

    Director().Pause();  // as a boss fight holds it
    // A clock running on its own would read 01:07 by now.
    Seconds(2);
    EXPECT_EQ(TextOf("timer"), "01:05") << "the clock stands with the sequencer";
}

TEST_F(GameScreenTest, AContinuedRunShowsItsSavedTimeFromTheFirstFrame) {
    // The last argument is the saved time, 125 = 2 * 60 + 5 seconds. No frame is stepped here, so
    // the label must already be right when StartRun returns.
    StartRun(0, 0, 125);
    EXPECT_EQ(TextOf("timer"), "02:05");
}

TEST_F(GameScreenTest, TheRunGoldIsCountedOnTheTopBar) {
    StartRun();
    Save::SaveManager::instance->GetSave(Save::Keys::TempGold)->Deposit(37);
    Frames(1);
    EXPECT_EQ(Screen().goldCounter->label->text(), "37");
}

TEST_F(GameScreenTest, TheBossWarningFadesInAndOutAndTakesTheTopBarWithIt) {
    StartRun();
    EXPECT_FALSE(Warning().gameObject().activeSelf()) << "hidden until a boss clip starts";

    Screen().ShowBossfightWarning();
    EXPECT_TRUE(Warning().gameObject().activeSelf());
    // The object is switched on at once but starts transparent, as no time has passed yet.
    EXPECT_FLOAT_EQ(Warning().alpha(), 0);
    // The fade is about half done at 0.15 seconds and must be over by 0.35.
    Seconds(0.15);
    EXPECT_GT(Warning().alpha(), 0.2f);
    EXPECT_LT(Warning().alpha(), 0.8f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Warning().alpha(), 1);

    Screen().HideBossFightWarning();
    Seconds(0.35);
    EXPECT_FALSE(Warning().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(TopBar().alpha(), 0) << "the top bar is out for the fight";
    for (const char* stays : {"pauseButton"})
        EXPECT_FLOAT_EQ(engine::ui::CanvasGroup::StateAt(Named(stays).transform()).alpha, 1)
            << stays << " stays usable during the fight";
}

TEST_F(GameScreenTest, HidingTheWarningBeforeItHasFadedInStillEndsHidden) {
    StartRun();
    Screen().ShowBossfightWarning();
    // The fade-in is still running here. If the hide left it going, it could bring the alpha back
    // up or keep the object active.
    Seconds(0.1);
    Screen().HideBossFightWarning();
    Seconds(0.5);
    EXPECT_FALSE(Warning().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Warning().alpha(), 0);
}

TEST_F(GameScreenTest, TheScreenIsSwitchedOffAtTheRunsEndAndBackOnByARevive) {
    StartRun();
    ASSERT_TRUE(Screen().canvas()->enabled());
    // Jumping to just before the sequencer's end lets 0.2 seconds carry it past, without playing
    // the whole stage.
    Director().SetTime(Director().duration() - 0.05);
    Seconds(0.2);
    ASSERT_TRUE(StageController::instance->HasRunEnded());
    EXPECT_FALSE(Screen().canvas()->enabled());

    StageController::ResurrectPlayer();
    EXPECT_TRUE(Screen().canvas()->enabled());
}

TEST_F(GameScreenTest, ShowAndHideSwitchTheCanvasThenCallBack) {
    StartRun();
    int called = 0;
    // The checks inside the callbacks prove the order: the canvas has already been switched when
    // the callback runs.
    Screen().Hide([&] {
        EXPECT_FALSE(Screen().canvas()->enabled());
        ++called;
    });
    Screen().Show([&] {
        EXPECT_TRUE(Screen().canvas()->enabled());
        ++called;
    });
    // The callback is optional, and the count stays at 2 because this call passes none.
    Screen().Hide();
    EXPECT_FALSE(Screen().canvas()->enabled());
    EXPECT_EQ(called, 2);
}

}  // namespace
}  // namespace Halcyon::UI
