#include "game/ui/menu/lobby_window_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_manager.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Halcyon::UI {
namespace {

class LobbyTest : public testing::MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        OpenMainMenu();
    }
    static engine::ui::Button& PlayButton() { return *engine::GameObject::Find("playButton")->GetComponent<engine::ui::Button>(); }
};

TEST_F(LobbyTest, ANewSaveShowsTheFirstStageUnlockedWithoutALeftArrow) {
    EXPECT_EQ(TextOf("stageLabel"), Catalogues::Get().stages.GetStage(0).DisplayName());
    EXPECT_EQ(TextOf("stageNumberLabel"), "Stage 1");
    EXPECT_FALSE(Shown("lockImage"));
    EXPECT_FALSE(Shown("leftButton"));
    EXPECT_TRUE(Shown("rightButton"));
    EXPECT_TRUE(PlayButton().interactable());
}

TEST_F(LobbyTest, AStageNotYetReachedIsLockedAndTheLastHasNoRightArrow) {
    StageSave& stage = GameController::Stage();
    stage.SetMaxReachedStageId(2);
    stage.SetSelectedStageId(3);
    EXPECT_TRUE(Shown("lockImage"));
    EXPECT_FALSE(PlayButton().interactable());
    EXPECT_TRUE(Shown("leftButton"));
    EXPECT_TRUE(Shown("rightButton"));

    stage.SetSelectedStageId(Catalogues::Get().stages.StagesCount() - 1);
    EXPECT_FALSE(Shown("rightButton"));
    EXPECT_EQ(TextOf("stageNumberLabel"), "Stage " + std::to_string(Catalogues::Get().stages.StagesCount()));
}

TEST_F(LobbyTest, ArrowsBrowseAndPlayStartsANewRunFromTheStart) {
    ASSERT_TRUE(events_.Click("rightButton"));
    EXPECT_EQ(GameController::Stage().SelectedStageId(), 1);
    EXPECT_EQ(TextOf("stageNumberLabel"), "Stage 2");
    ASSERT_TRUE(events_.Click("leftButton"));
    EXPECT_EQ(GameController::Stage().SelectedStageId(), 0);

    GameController::Stage().Time = 42;
    ASSERT_TRUE(events_.Click("playButton"));
    EXPECT_TRUE(GameController::Stage().IsPlaying);
    EXPECT_TRUE(GameController::Stage().ResetStageData);
    EXPECT_EQ(GameController::Stage().Time, 0);
    Frames(12);
    EXPECT_NE(runtime_.sceneManager().GetSceneByName(kGameScene), nullptr);
}

TEST_F(LobbyTest, TheGoldCounterFollowsTheBank) {
    GameController::Gold().Deposit(250);
    EXPECT_EQ(TextOf("Main Menu Canvas/goldCounter/label"), "250");
}

}  // namespace
}  // namespace Halcyon::UI
