// The cheat panel as a developer uses it: there only in a development run, its fields typed into
// from the keyboard and read when editing ends, and in a run the switch of the player's collider.
#include "game/services/cheats/cheat_panel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/key_code.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/currency_save.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "game/services/cheats/cheats.h"
#include "game/ui/common/input_field_behavior.h"
#include "game/ui/common/toggle_behavior.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Cheats {
namespace {

using engine::KeyCode;
using Halcyon::UI::InputFieldBehavior;

class CheatPanelTest : public Halcyon::testing::StageRunTest {
protected:
    void SetUp() override {
        SetEnabled(true);
        StageRunTest::SetUp();
    }
    void TearDown() override {
        StageRunTest::TearDown();
        SetEnabled(false);
        Cheat_PlayerInvincible::invincible = false;
        Halcyon::ExperienceManager::developerXPMultiplier = 1;
    }
    void Press(KeyCode key) {
        input_.InjectKey(key, true);
        Frames(1);
        input_.InjectKey(key, false);
        Frames(1);
    }
    void Type(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) Press(k);
    }
    static InputFieldBehavior& Field(const char* name) { return *engine::GameObject::Find(name)->GetComponent<InputFieldBehavior>(); }
    // Opens the panel, types the keys into the field and ends with Return.
    void Enter(const char* field, std::initializer_list<KeyCode> keys) {
        if (!Shown("cheatPanel")) ASSERT_TRUE(events_.Click("cheatPanelButton"));
        ASSERT_TRUE(events_.Click(field));
        Frames(1);
        Type(keys);
        Press(KeyCode::Return);
    }
};

TEST_F(CheatPanelTest, OnlyADevelopmentRunHasThePanelAndItOpensFromItsButton) {
    EXPECT_TRUE(Shown("cheatPanelButton"));
    EXPECT_FALSE(Shown("cheatPanel")) << "folded away until asked for";
    ASSERT_TRUE(events_.Click("cheatPanelButton"));
    EXPECT_TRUE(Shown("cheatExpField"));
    EXPECT_FALSE(Shown("cheatColliderToggle")) << "the menu has no player";
    ASSERT_TRUE(events_.Click("cheatPanelButton"));
    EXPECT_FALSE(Shown("cheatPanel"));

    SetEnabled(false);
    runtime_.sceneManager().LoadScene(Halcyon::kMainMenuScene);
    Frames(2);
    EXPECT_EQ(Shown("cheatPanelButton"), Enabled()) << "a shipped run has none (a development build always has it)";
}

// Typing as a developer does: digits and the minus key append, Backspace takes the last one away,
// and the field is read once, when Return ends the edit.
TEST_F(CheatPanelTest, TheGoldFieldDepositsWhatIsTypedWhenReturnEndsTheEdit) {
    Halcyon::Currency::CurrencySave& gold = Halcyon::GameController::Gold();
    const int before = gold.Amount();
    ASSERT_TRUE(events_.Click("cheatPanelButton"));
    ASSERT_TRUE(events_.Click("cheatGoldField"));
    Frames(1);
    Type({KeyCode::Alpha2, KeyCode::Alpha5, KeyCode::Alpha7, KeyCode::Backspace, KeyCode::Alpha0});
    EXPECT_EQ(Field("cheatGoldField").text(), "250");
    EXPECT_EQ(gold.Amount(), before) << "nothing before the edit ends";
    Press(KeyCode::Return);
    EXPECT_FALSE(Field("cheatGoldField").isFocused());
    EXPECT_EQ(gold.Amount(), before + 250);
    Press(KeyCode::Return);
    EXPECT_EQ(gold.Amount(), before + 250) << "a second Return edits nothing";

    ASSERT_TRUE(events_.Click("cheatGoldField"));
    Frames(1);
    for (int i = 0; i < 3; ++i) Press(KeyCode::Backspace);
    Type({KeyCode::Minus, KeyCode::Alpha1, KeyCode::Alpha0, KeyCode::Alpha0});
    Press(KeyCode::Return);
    EXPECT_EQ(gold.Amount(), before + 150) << "-100 takes gold away";
}

TEST_F(CheatPanelTest, LettersOrZeroInTheExperienceFieldSetTheMultiplierBackToOne) {
    Enter("cheatExpField", {KeyCode::Alpha4});
    EXPECT_EQ(Halcyon::ExperienceManager::developerXPMultiplier, 4);
    Enter("cheatExpField", {KeyCode::X});
    EXPECT_EQ(Field("cheatExpField").text(), "4x");
    EXPECT_EQ(Halcyon::ExperienceManager::developerXPMultiplier, 1);
}

// A tap anywhere else ends the edit as Return does.
TEST_F(CheatPanelTest, ATapElsewhereEndsTheEdit) {
    Halcyon::StageSave& stage = Halcyon::GameController::Stage();
    ASSERT_TRUE(events_.Click("cheatPanelButton"));
    ASSERT_TRUE(events_.Click("cheatStageField"));
    Frames(1);
    Type({KeyCode::Alpha3});
    EXPECT_TRUE(Field("cheatStageField").isFocused());
    input_.InjectPointerDown(0, {5, 5});
    Frames(1);
    input_.InjectPointerUp(0, {5, 5});
    Frames(1);
    EXPECT_FALSE(Field("cheatStageField").isFocused());
    EXPECT_EQ(stage.MaxReachedStageId(), 3);
}

// A speed of 3 holds while the panel is folded away; leaving the scene the panel is in puts it
// back to 1.
TEST_F(CheatPanelTest, TheSpeedHoldsWithThePanelFoldedAndEndsWithItsScene) {
    StartRun();
    Enter("cheatTimeScaleField", {KeyCode::Alpha3});
    EXPECT_EQ(engine::Time::timeScale(), 3);
    ASSERT_TRUE(events_.Click("cheatPanelButton"));
    Frames(2);
    EXPECT_FALSE(Shown("cheatPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 3);
    Halcyon::GameController::LoadMainMenu();
    for (int i = 0; i < 120 && runtime_.sceneManager().GetSceneByName(Halcyon::kGameScene); ++i) Frames(1);
    ASSERT_EQ(runtime_.sceneManager().GetSceneByName(Halcyon::kGameScene), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// In a run the panel's collider switch is the player's collider: off, the player is untouchable,
// and the next run starts as this one was left.
TEST_F(CheatPanelTest, TheColliderSwitchOfARunIsThePlayersCollider) {
    StartRun();
    ASSERT_TRUE(events_.Click("cheatPanelButton"));
    auto& toggle = *engine::GameObject::Find("cheatColliderToggle")->GetComponentInParent<Halcyon::UI::ToggleBehavior>();
    const engine::Collider2D& collider = *Player().GetComponent<engine::Collider2D>();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(collider.enabled());
    ASSERT_TRUE(events_.Click("cheatColliderToggle"));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(collider.enabled());
    EXPECT_TRUE(Cheat_PlayerInvincible::invincible);
    ASSERT_TRUE(events_.Click("cheatColliderToggle"));
    EXPECT_TRUE(collider.enabled());
    EXPECT_FALSE(Cheat_PlayerInvincible::invincible);
}

}  // namespace
}  // namespace Cheats
