#pragma once
// The real "Game" scene as the game builds it, reached the way a player reaches it: the main menu
// comes up, the stage record is set as the lobby sets it, and LoadStage switches scenes. Input
// goes through the input system (keys, touches), so the tests walk the player as a person does.

#include <optional>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/timeline/playable_director.h"
#include "game/abilities/ability_behavior.h"
#include "game/content/stage_scene.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/world/characters_save.h"
#include "game/world/player_behavior.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Halcyon::testing {

class StageRunTest : public MainMenuTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        MainMenuTest::SetUp();
        OpenMainMenu();
    }
    void TearDown() override {
        Content::SetTestingPreset(nullptr);
        engine::Time::SetTimeScale(1);
        MainMenuTest::TearDown();
    }

    // A new run of the stage with the character, as the lobby's play button starts it (or a
    // continued one at continuedTime); returns once the run's first frame has played.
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
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
    // Takes the run's abilities away (a run without a preset is given the first weapon), for a
    // test of enemies that nothing but the test itself may hurt. They stop at once (a destroyed
    // component gets no further callback), without a frame passing.
    static void Disarm() {
        for (engine::GameObject* root : StageController::instance->gameObject().scene().rootObjects())
            if (auto* ability = root->GetComponent<Abilities::IAbilityBehavior>()) ability->Clear();
    }

    static PlayerBehavior& Player() { return *PlayerBehavior::Player(); }
    static engine::Vector2 PlayerPosition() { return engine::Vector2(Player().transform().position()); }
    static engine::PlayableDirector& Director() { return *StageController::Director(); }

    engine::PhysicsWorld2D physics_;
};

}  // namespace Halcyon::testing
