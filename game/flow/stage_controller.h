#pragma once
// StageController: the run's directory and conductor inside the "Game" scene, one per stage
// load. It owns no game logic: it picks the stage chosen in the lobby, gives its timeline to the
// sequencer, brings the run's managers up in a fixed order, starts the timeline at the right
// moment and reacts to the two ends of a run:
//   victory  the sequencer stopped at the timeline's end: progress, save, interstitial, the
//            stage complete screen, time frozen;
//   defeat   the player's onPlayerDied: analytics "die" "time_<T>_lvl_<L>", time frozen, save,
//            interstitial, the stage failed screen.
// ResurrectPlayer (the failed screen's rewarded revive) blasts every enemy with 1000 times the
// player's damage and revives the player; the run's IsPlaying flag stays false from then on, so
// a revived run that the process loses is not offered for continuation. Its gold is not lost
// with it: a process that quits while the run can no longer be continued (an end screen up, or
// a revived run) banks the run's gold then, as the menu would have.
//
// Set-up order (the first enable, after every component of the scene exists): stage, timeline,
// enemy spawner, experience, drops, field, abilities, camera, then the two end handlers and the
// start time. A continued run starting inside a boss clip (start <= time <= end, first clip in
// track order) restarts that fight from the clip's start.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class PlayableDirector;
}

namespace Halcyon {

class CameraManager;
class ExperienceManager;
class PlayerBehavior;
class PresetData;
class StageData;
class StageSave;
class StagesDatabase;
class StageFieldManager;
namespace Abilities {
class AbilityManager;
}
namespace Drop {
class DropManager;
}
namespace Enemy {
class EnemiesSpawner;
}
namespace Pool {
class PoolsManager;
}
namespace UI {
class GameScreenBehavior;
class StageCompleteScreen;
class StageFailedScreen;
class WorldSpaceTextManager;
}  // namespace UI

class StageController : public engine::Behaviour {
public:
    // Authored references.
    const StagesDatabase* database = nullptr;
    engine::Ref<engine::PlayableDirector> director;
    engine::Ref<Enemy::EnemiesSpawner> enemiesSpawner;
    engine::Ref<Halcyon::ExperienceManager> experienceManager;
    engine::Ref<Drop::DropManager> dropManager;
    engine::Ref<StageFieldManager> fieldManager;
    engine::Ref<Abilities::AbilityManager> abilityManager;
    engine::Ref<Pool::PoolsManager> poolsManager;
    engine::Ref<UI::WorldSpaceTextManager> worldSpaceTextManager;
    engine::Ref<UI::GameScreenBehavior> gameScreen;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<PlayerBehavior> player;
    engine::Ref<UI::StageFailedScreen> stageFailedScreen;
    engine::Ref<UI::StageCompleteScreen> stageCompletedScreen;
    std::shared_ptr<const PresetData> testingPreset;  // empty in a shipped build

    static engine::Ref<StageController> instance;
    static engine::PlayableDirector* Director();
    static StageFieldManager* FieldManager();
    static Pool::PoolsManager* PoolsManager();
    static Enemy::EnemiesSpawner* EnemiesSpawner();
    static Halcyon::ExperienceManager* ExperienceManager();
    static Drop::DropManager* DropManager();
    static Abilities::AbilityManager* AbilityManager();
    static UI::WorldSpaceTextManager* WorldSpaceTextManager();
    static UI::GameScreenBehavior* GameScreen();
    static CameraManager* CameraController();
    static const StageData* Stage() { return stage_; }

    static void ResurrectPlayer();
    static void ReturnToMainMenu();

    // The time the run's timeline starts from: the preset's, or the saved time snapped back to
    // the start of the boss clip it lies in.
    static double StartTime(const engine::PlayableDirector& director, double savedTime, const PresetData* preset);
    // Victory's progress rule: the next stage opens unless it is the last or already open.
    static void RaiseProgress(StageSave& stageSave, int stagesCount);
    // The analytics message of a defeat: whole seconds (toward zero) and the experience level.
    static std::string DefeatMessage(double time, int xpLevel);
    // What the revive's blast deals to every live enemy.
    static float ReviveBlastDamage(const PlayerBehavior& player);

    // True from the run's end (victory or defeat) until a revive.
    bool HasRunEnded() const { return runEnded_; }

    int executionOrder() const override { return 100; }  // after the components it wires
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void SetUpRun();
    void ConnectDrops();
    void OnVictory();
    void OnDefeat();
    void EndRun();

    std::shared_ptr<StageSave> stageSave;
    engine::Subscription victorySubscription_, defeatSubscription_, chestSubscription_;
    bool setUp_ = false;
    bool runEnded_ = false;

    static const StageData* stage_;
};

}  // namespace Halcyon
