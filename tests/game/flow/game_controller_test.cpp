/*
 * Drives the game controller through whole process lives: start-up, scene changes and restarts.
 * The fixture builds a runtime with a silent audio device and three bare scenes, with the services
 * made by the menu scene. Tests ask the controller to load a stage or the menu, then step frames
 * until that scene is alone, keeping a record of the open scenes. Ending and starting the process
 * over the same save directory shows what reaches the disk.
 */
#include "game/flow/game_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/content/catalogues.h"
#include "game/content/services.h"
#include "game/flow/currency_save.h"
#include "game/flow/stage_save.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/save_manager.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon {
namespace {

// The menu and game scenes each get their own scheduler, while the loading screen has none.
void AddScheduler() { engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>(); }

class GameControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        // The catalogues are global to the process, and another suite may have loaded them
        // already.
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    void SetUp() override {
        // Gives each test a save directory of its own. It must be set before StartProcess, whose
        // menu scene builds the services.
        engine::Application::SetPersistentDataPath(dir_.path().string());
        engine::Log::SetConsoleEnabled(false);
        StartProcess();
    }
    void TearDown() override {
        EndProcess();
        engine::Log::SetConsoleEnabled(true);
    }

    // Stands for launching the game. The device is built on the runtime, so the runtime comes
    // first. Auto-save is off, which leaves the saves to the calls the tests make. The last frame
    // lets the menu scene open.
    void StartProcess() {
        runtime_.emplace();
        device_.emplace(*runtime_, engine::AudioDeviceConfig{.backend = engine::AudioBackendKind::Null});
        engine::SceneManager& scenes = runtime_->sceneManager();
        scenes.RegisterScene(kMainMenuScene, [](engine::Scene&) {
            BuildServices({.autoSaveEnabled = false});
            AddScheduler();
        });
        scenes.RegisterScene(kLoadingScreenScene, [](engine::Scene&) { engine::GameObject::Create("Loading Panel"); });
        scenes.RegisterScene(kGameScene, [](engine::Scene&) { AddScheduler(); });
        scenes.LoadScene(kMainMenuScene);
        Frames(1);
    }
    void EndProcess() {
        // Does nothing when no process is running, so TearDown may follow a test that has already
        // ended it.
        if (!runtime_) return;
        // The writes must be finished before the runtime goes, or the next StartProcess could read
        // an older save.
        Save::SaveManager::instance->WaitForPendingWrites();
        device_.reset();
        runtime_.reset();
    }

    // Steps frames until the scene is the only one open, recording the open scenes of each frame.
    void SwitchTo(const char* scene) {
        // Gives up after 30 frames, half a second of game time. FAIL leaves this helper but not
        // the test that called it, so the caller's later checks still run.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            std::vector<std::string> open;
            for (engine::Scene* s : runtime_->sceneManager().loadedScenes()) open.push_back(s->name());
            history_.push_back(open);
            if (open == std::vector<std::string>{scene}) return;
        }
        FAIL() << "never reached " << scene;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Step(1.0 / 60);
    }

    // Declared before the runtime, so the directory outlives it.
    engine::testing::TempDirectory dir_;
    std::optional<engine::Runtime> runtime_;
    std::optional<engine::AudioDevice> device_;
    std::vector<std::vector<std::string>> history_;
};

TEST_F(GameControllerTest, StartUpBringsTheServicesAndTheMusicOnce) {
    EXPECT_TRUE(GameController::FirstTimeLoaded());
    EXPECT_EQ(engine::Time::targetFrameRate(), 120);
    EXPECT_EQ(GameController::Music(), nullptr) << "the music waits 0.1 s";
    // With the frame stepped by StartProcess this makes 8 frames, about 0.133 s, just past the
    // delay.
    Frames(7);
    ASSERT_NE(GameController::Music(), nullptr);
    EXPECT_TRUE(GameController::Music()->isPlaying());
    EXPECT_TRUE(GameController::Music()->loop());
}

TEST_F(GameControllerTest, ReturningToTheMenuKeepsMusicAndServicesAndClearsFirstTimeLoaded) {
    // The music has to exist before its pointer is taken, or the comparison at the end would be
    // between two nulls.
    Frames(7);
    engine::AudioSource* music = GameController::Music();
    GameController* controller = GameController::instance.get();
    Save::SaveManager* save = GameController::SaveManager();

    GameController::Stage().ResetStageData = true;
    GameController::LoadStage();
    SwitchTo(kGameScene);
    GameController::LoadMainMenu();
    SwitchTo(kMainMenuScene);
    Frames(10);

    EXPECT_FALSE(GameController::FirstTimeLoaded());
    EXPECT_EQ(GameController::instance.get(), controller);
    EXPECT_EQ(GameController::SaveManager(), save);
    EXPECT_EQ(GameController::Music(), music) << "the music is not restarted";
    EXPECT_TRUE(music->isPlaying());
    // The second menu's services removed themselves: one services object in the process.
    int servicesObjects = 0;
    for (auto& scene : runtime_->sceneManager().scenes())
        for (engine::GameObject* root : scene->rootObjects()) servicesObjects += root->name() == kServicesObjectName;
    EXPECT_EQ(servicesObjects, 1);
}

TEST_F(GameControllerTest, TheLoadingScreenShowsBeforeTheSceneBeingLeftCloses) {
    GameController::LoadStage();
    SwitchTo(kGameScene);
    using Open = std::vector<std::string>;
    // Every frame has the menu, the loading screen or the game open, and the loading screen
    // appears over the menu before the menu closes.
    bool overlapSeen = false;
    for (const Open& open : history_) {
        EXPECT_FALSE(open.empty());
        // The list is compared in order: the menu first, then the loading screen opened over it.
        overlapSeen |= open == Open{kMainMenuScene, kLoadingScreenScene};
    }
    EXPECT_TRUE(overlapSeen);
    // There must also be a frame with the loading screen alone, after the menu has closed and
    // before the game opens.
    EXPECT_NE(std::find(history_.begin(), history_.end(), Open{kLoadingScreenScene}), history_.end());
}

TEST_F(GameControllerTest, ANewRunZeroesTempGoldAndTheMenuBanksIt) {
    GameController::Gold().Deposit(100);
    GameController::TempGold().Deposit(40);  // a finished run's gold, already banked below
    GameController::LoadMainMenu();
    SwitchTo(kMainMenuScene);
    // Going to the menu moves the run's 40 onto the 100, even though no stage was loaded here.
    EXPECT_EQ(GameController::Gold().Amount(), 140);

    GameController::Stage().ResetStageData = true;
    GameController::LoadStage();
    // Checked before any frame is stepped, so LoadStage itself must clear the gold. The 140 below
    // shows that it was not banked a second time.
    EXPECT_EQ(GameController::TempGold().Amount(), 0) << "in the run's first frame";
    EXPECT_EQ(GameController::Gold().Amount(), 140);
}

TEST_F(GameControllerTest, AContinuedRunKeepsItsGoldAndBanksItExactlyOnce) {
    GameController::Gold().Deposit(100);
    GameController::Stage().ResetStageData = true;
    GameController::LoadStage();
    SwitchTo(kGameScene);
    GameController::TempGold().Deposit(30);
    // Set by hand, since the bare game scene holds nothing that would mark the run as playing.
    GameController::Stage().IsPlaying = true;
    GameController::SaveManager()->Save(true, false);
    EndProcess();  // the process ends mid-run

    StartProcess();
    EXPECT_EQ(GameController::TempGold().Amount(), 30);
    GameController::Stage().ResetStageData = false;  // the lobby's "continue"
    GameController::LoadStage();
    SwitchTo(kGameScene);
    EXPECT_EQ(GameController::TempGold().Amount(), 30);
    GameController::TempGold().Deposit(20);
    GameController::LoadMainMenu();
    SwitchTo(kMainMenuScene);
    // 100 banked before, 30 from the first part and 20 from the second. Counting the saved 30
    // twice would give 180.
    EXPECT_EQ(GameController::Gold().Amount(), 150) << "both parts of the run, once";

    // No save is asked for here and auto-save is off, so the return to the menu must have stored
    // the banked gold.
    EndProcess();
    StartProcess();
    EXPECT_EQ(GameController::Gold().Amount(), 150) << "and it was saved";
}

}  // namespace
}  // namespace Halcyon
