#pragma once
// The real "Game" scene as the game builds it, reached the way a player reaches it: the main menu
// comes up, the stage record is set as the lobby sets it, and LoadStage switches scenes. Input
// goes through the input system (keys, touches), so the tests walk the player as a person does.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/atlas.h"
#include "engine/ui/event_system.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/content/stage_scene.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/world/characters_save.h"
#include "game/world/player_behavior.h"
#include "tests/engine/platform/temp_directory.h"

namespace Halcyon::testing {

class StageRunTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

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
        Content::SetTestingPreset(nullptr);
        engine::Time::SetTimeScale(1);
        Save::SaveManager::instance->WaitForPendingWrites();
        engine::Log::SetConsoleEnabled(true);
    }

    // A new run of the stage with the character, as the lobby's play button starts it (or a
    // continued one at savedTime); returns once the run's first frame has played.
    void StartRun(int stageId = 0, int characterId = 0, std::optional<float> continuedTime = std::nullopt) {
        StageSave& stage = GameController::Stage();
        stage.SetSelectedStageId(stageId);
        stage.IsPlaying = true;
        stage.ResetStageData = !continuedTime;
        stage.Time = continuedTime.value_or(0);
        Save::SaveManager::instance->GetSave(Save::Keys::Characters)->SetSelectedCharacterId(characterId);
        GameController::LoadStage();
        for (int i = 0; i < 60 && !StageController::instance; ++i) Frames(1);
        ASSERT_TRUE(StageController::instance) << "the Game scene never came up";
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Step(kFrame);
    }
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    static PlayerBehavior& Player() { return *PlayerBehavior::Player(); }
    static engine::Vector2 PlayerPosition() { return engine::Vector2(Player().transform().position()); }
    static engine::PlayableDirector& Director() { return *StageController::Director(); }

    engine::testing::TempDirectory dir_;
    engine::Runtime runtime_;
    engine::InputSystem input_{runtime_};
    engine::ui::EventSystem events_{runtime_};  // after the input, so it reads the frame's pointers
    engine::PhysicsWorld2D physics_;
    engine::AudioDevice audio_{runtime_, {.backend = engine::AudioBackendKind::Null}};
};

}  // namespace Halcyon::testing
