/*
 * Checks that the main menu warns the player when the data directory cannot be written, and stays
 * quiet when it can. The directory is restricted before the menu opens, and the warning is then
 * read and dismissed through its OK button.
 */
#include "game/ui/windows/save_warning/save_warning_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "tests/engine/platform/temp_directory.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Halcyon::UI {
namespace {

using SaveWarningWindowTest = testing::MainMenuTest;

TEST_F(SaveWarningWindowTest, StaysHiddenWhileSavingWorks) {
    OpenMainMenu();
    EXPECT_FALSE(Shown("saveWarningWindow"));
    EXPECT_TRUE(Shown("playButton"));
}

TEST_F(SaveWarningWindowTest, SaysWhyProgressIsNotKeptUntilDismissed) {
    namespace fs = std::filesystem;
    // Users other than the owner may still read and enter the directory but not write to it, which
    // gives the "Permission denied" expected below.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    {
        // The guard covers only the opening of the menu, so the failure has to be noticed there;
        // the window is examined after the guard has ended.
        engine::testing::AsOrdinaryUser ordinary;
        OpenMainMenu();
    }
    ASSERT_TRUE(Shown("saveWarningWindow"));
    EXPECT_EQ(TextOf("saveWarningText"), "Progress will not be kept this session: the data directory '" + dir_.path().string() +
                                "' cannot be written (Permission denied).");
    engine::GameObject::Find("saveWarningOkButton")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(Shown("saveWarningWindow"));
    EXPECT_TRUE(Shown("playButton"));
}

}  // namespace
}  // namespace Halcyon::UI
