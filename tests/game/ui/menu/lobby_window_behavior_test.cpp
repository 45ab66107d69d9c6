/*
 * Opens the real main menu, changes the saved progress or clicks buttons by name, and reads what
 * the lobby then shows. The window follows the save at once, so labels, lock and arrows are read
 * right after a change with no frame stepped between. Stage ids count from 0 while the label
 * counts from 1, so id 0 reads "Stage 1". The later tests measure rectangles and sprites to check
 * that the layout leaves room and that a locked button keeps its shape.
 */
#include "game/ui/menu/lobby_window_behavior.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
    // Looks the button up afresh at each call and dereferences without a check, so the menu must
    // be open.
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
    // Ids 0 to 2 are now open and 3 is the first locked one. Locked stages can still be browsed,
    // so the right arrow stays until the last id.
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
    // On a new save stage 1 is still locked, so the test has to go back to stage 0 before it can
    // press play.
    ASSERT_TRUE(events_.Click("rightButton"));
    EXPECT_EQ(GameController::Stage().SelectedStageId(), 1);
    EXPECT_EQ(TextOf("stageNumberLabel"), "Stage 2");
    ASSERT_TRUE(events_.Click("leftButton"));
    EXPECT_EQ(GameController::Stage().SelectedStageId(), 0);

    // Stands for time left over from an earlier run, which play must clear rather than continue.
    GameController::Stage().Time = 42;
    ASSERT_TRUE(events_.Click("playButton"));
    EXPECT_TRUE(GameController::Stage().IsPlaying);
    EXPECT_TRUE(GameController::Stage().ResetStageData);
    EXPECT_EQ(GameController::Stage().Time, 0);
    // The save changes with the click itself, but the game scene is given some frames to load.
    Frames(12);
    EXPECT_NE(runtime_.sceneManager().GetSceneByName(kGameScene), nullptr);
}

// Left, bottom, right and top of an object's rectangle on the screen.
struct Edges {
    float left, bottom, right, top;
};
Edges EdgesOf(const char* name) {
    auto corners = engine::GameObject::Find(name)->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Starts from the first corner, not from zeros: for a rectangle from 100 to 200 a left edge
    // begun at 0 would stay at 0. Taking the extremes also makes the order of the corners
    // irrelevant.
    Edges e{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector3& c : corners) {
        e.left = std::min(e.left, c.x), e.right = std::max(e.right, c.x);
        e.bottom = std::min(e.bottom, c.y), e.top = std::max(e.top, c.y);
    }
    return e;
}

TEST_F(LobbyTest, TheArrowsStandClearOfTheStageCardAndOfTheScreensEdges) {
    GameController::Stage().SetMaxReachedStageId(2);
    GameController::Stage().SetSelectedStageId(1);  // both arrows shown
    Edges screen = EdgesOf("Main Menu Canvas"), card = EdgesOf("stagePanel");
    Edges left = EdgesOf("leftButton"), right = EdgesOf("rightButton");
    // On a canvas 540 wide on the screen the factor is 2, so a gap of 12 counts as 24 and the
    // limits hold at any resolution.
    float toReference = 1080 / (screen.right - screen.left);  // gaps in the canvas' reference pixels
    // The gap is negative when the two overlap, so an overlap fails here as well as a gap that is
    // too small.
    EXPECT_GE((card.left - left.right) * toReference, 10) << "the left arrow touches the card";
    EXPECT_GE((right.left - card.right) * toReference, 10) << "the right arrow touches the card";
    EXPECT_GE((left.left - screen.left) * toReference, 24) << "the left arrow hugs the screen's edge";
    EXPECT_GE((screen.right - right.right) * toReference, 24) << "the right arrow hugs the screen's edge";
    EXPECT_GE((left.top - left.bottom) * toReference, 140) << "thumb-sized";
}

TEST_F(LobbyTest, ALockedPlayButtonIsTheSameButtonGreyedOut) {
    auto* look = PlayButton().GetComponent<engine::ui::Image>();
    // Held by value, so it still names the enabled look after the image has switched to another
    // sprite.
    engine::Sprite enabled = look->sprite();
    GameController::Stage().SetMaxReachedStageId(0);
    GameController::Stage().SetSelectedStageId(1);
    ASSERT_FALSE(PlayButton().interactable());
    engine::Sprite disabled = look->sprite();
    // A missing sprite would also differ from the enabled one, so the comparison below needs this
    // check first.
    ASSERT_TRUE(disabled);
    EXPECT_NE(disabled, enabled);
    EXPECT_EQ(disabled.border(), enabled.border()) << "the same slices, so the same shape at any size";
    EXPECT_EQ(disabled.rect().size(), enabled.rect().size());
    // The borders matter only when the image is drawn sliced, with the corners kept and the middle
    // stretched.
    EXPECT_EQ(look->type(), engine::ui::ImageType::Sliced);
}

TEST_F(LobbyTest, TheGoldCounterFollowsTheBank) {
    // A new save has no gold, so the label shows exactly the deposit.
    GameController::Gold().Deposit(250);
    EXPECT_EQ(TextOf("Main Menu Canvas/goldCounter/label"), "250");
}

TEST_F(LobbyTest, EachWindowButtonsNameFitsBesideItsIconWithinTheButton) {
    for (const char* name : {"upgradesButton", "charactersButton", "coinShopButton"}) {
        SCOPED_TRACE(name);
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr);
        auto& buttonRect = *button->GetComponent<engine::ui::RectTransform>();
        const engine::ui::Text* title = nullptr;
        // The last text that is not empty wins, so a button with a second caption would have only
        // one of them measured.
        for (const engine::ui::Text* text : button->GetComponentsInChildren<engine::ui::Text>())
            if (!text->text().empty()) title = text;
        ASSERT_NE(title, nullptr);
        engine::Transform* icon = button->transform().Find("icon");
        ASSERT_NE(icon, nullptr);
        auto& iconRect = *icon->gameObject().GetComponent<engine::ui::RectTransform>();
        auto& titleRect = *title->gameObject().GetComponent<engine::ui::RectTransform>();
        // All three share the button's centre as origin, in the canvas' reference units.
        float halfText = title->preferredWidth() / 2 + title->outlineWidth();
        // The edges come from the width the words need, outline included, because text can run
        // past its own rect. With a centre at 40, a width of 150 and an outline of 3, half is 78
        // and the text spans -38 to 118.
        float textLeft = titleRect.anchoredPosition().x - halfText, textRight = titleRect.anchoredPosition().x + halfText;
        float iconRight = iconRect.anchoredPosition().x + iconRect.sizeDelta().x / 2;
        // Continuing that example, an icon 80 wide centred at -90 ends at -50, which leaves a gap
        // of 12.
        EXPECT_GE(textLeft - iconRight, 8) << "'" << title->text() << "' runs into its icon";
        // Half the button's width is its right edge as seen from the shared centre: for a width of
        // 280 that is 140, 22 beyond a text ending at 118.
        EXPECT_GE(buttonRect.sizeDelta().x / 2 - textRight, 12) << "'" << title->text() << "' touches the button's edge";
    }
}

}  // namespace
}  // namespace Halcyon::UI
