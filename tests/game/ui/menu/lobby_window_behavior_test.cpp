#include "game/ui/menu/lobby_window_behavior.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_manager.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::UI {
namespace {

// The real "Main Menu" scene, as the game builds it.
class LobbyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetPersistentDataPath(dir_.path().string());
        Content::RegisterGameScenes(runtime_.sceneManager());
        runtime_.sceneManager().LoadScene(kMainMenuScene);
        Frames(2);
    }
    void TearDown() override {
        Save::SaveManager::instance->WaitForPendingWrites();
        engine::Log::SetConsoleEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Step(1.0 / 60);
    }
    static std::string TextOf(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string("<no text '") + name + "'>";
    }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    static engine::ui::Button& PlayButton() { return *engine::GameObject::Find("playButton")->GetComponent<engine::ui::Button>(); }

    engine::testing::TempDirectory dir_;
    engine::Runtime runtime_;
    engine::AudioDevice audio_{runtime_, {.backend = engine::AudioBackendKind::Null}};
    engine::ui::EventSystem events_{runtime_};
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
