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
#include "engine/ui/button.h"
#include "game/abilities/ability_manager.h"
#include "game/content/stage_scene.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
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
    // continued one at continuedTime); returns once the run's first frame has played and, when
    // the run opens with the weapon choice, once the first weapon offered has been taken.
    void StartRun(int stageId = 0, int characterId = 0, std::optional<float> continuedTime = std::nullopt,
                  bool takeWeapon = true) {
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
        if (takeWeapon) TakeOfferedWeapon();
    }
    // A new run that starts without abilities and without the weapon choice (an empty testing
    // preset), for the cases where the player's own attacks would get in the way.
    void StartUnarmedRun(int stageId = 0, int characterId = 0, float startTime = 0) {
        auto preset = std::make_shared<PresetData>();
        preset->startTime = startTime;
        Content::SetTestingPreset(preset);
        StartRun(stageId, characterId);
    }
    // The weapon choice of a run without a preset or saved abilities: waits for it (0.3 s of game
    // time and the panel's slide), taps the first card and waits for the panel to be gone.
    void TakeOfferedWeapon() {
        Abilities::AbilityManager* manager = StageController::AbilityManager();
        if (!manager || StageController::instance->testingPreset || !manager->GetAquiredAbilityTypes().empty()) return;
        Abilities::UI::AbilitiesWindowBehavior& window = *StageController::GameScreen()->abilitiesPanel;
        for (int i = 0; i < 120 && !window.IsSettled(); ++i) Frames(1);
        ASSERT_TRUE(window.IsSettled() && !window.cards().empty()) << "the weapon choice never came";
        window.cards().front()->button->onClick.Invoke();
        for (int i = 0; i < 120 && window.IsBusy(); ++i) Frames(1);
        ASSERT_FALSE(window.IsBusy()) << "the weapon choice never closed";
    }
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    static PlayerBehavior& Player() { return *PlayerBehavior::Player(); }
    static engine::Vector2 PlayerPosition() { return engine::Vector2(Player().transform().position()); }
    static engine::PlayableDirector& Director() { return *StageController::Director(); }

    engine::PhysicsWorld2D physics_;
};

}  // namespace Halcyon::testing
