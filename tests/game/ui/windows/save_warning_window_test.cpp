#include "game/ui/windows/save_warning/save_warning_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/flow/game_controller.h"
#include "game/foundation/save/save_manager.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::UI {
namespace {

// The real "Main Menu" scene over a data directory that can or cannot be written.
class SaveWarningWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Application::SetPersistentDataPath(dir_.path().string());
    }
    void TearDown() override {
        if (Save::SaveManager::instance) Save::SaveManager::instance->WaitForPendingWrites();
        engine::Log::SetConsoleEnabled(true);
    }
    void OpenMainMenu() {
        Content::RegisterGameScenes(runtime_.sceneManager());
        runtime_.sceneManager().LoadScene(kMainMenuScene);
        for (int i = 0; i < 2; ++i) runtime_.Step(1.0 / 60);
    }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }

    engine::testing::TempDirectory dir_;
    engine::Runtime runtime_;
    engine::AudioDevice audio_{runtime_, {.backend = engine::AudioBackendKind::Null}};
    engine::ui::EventSystem events_{runtime_};
};

TEST_F(SaveWarningWindowTest, StaysHiddenWhileSavingWorks) {
    OpenMainMenu();
    EXPECT_FALSE(Shown("saveWarningWindow"));
    EXPECT_TRUE(Shown("playButton"));
}

TEST_F(SaveWarningWindowTest, SaysWhyProgressIsNotKeptUntilDismissed) {
    namespace fs = std::filesystem;
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    {
        engine::testing::AsOrdinaryUser ordinary;
        OpenMainMenu();
    }
    ASSERT_TRUE(Shown("saveWarningWindow"));
    auto* text = engine::GameObject::Find("saveWarningText")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "Progress will not be kept this session: the data directory '" + dir_.path().string() +
                                "' cannot be written (Permission denied).");
    engine::GameObject::Find("saveWarningOkButton")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    runtime_.Step(1.0 / 60);
    EXPECT_FALSE(Shown("saveWarningWindow"));
    EXPECT_TRUE(Shown("playButton"));
}

}  // namespace
}  // namespace Halcyon::UI
