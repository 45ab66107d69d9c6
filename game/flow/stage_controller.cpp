/*
 * Takes one run from set-up to its end. The first enable passes the stage, its sequencer and the
 * saved record to the managers, connects the end events and only then starts the timeline. After
 * that control returns through events: the sequencer stopping or the player dying, both of which
 * pass through EndRun to mark the run as over and save it. The revive and the quit handler build
 * on that ended state. The static accessors give null when no controller or no such manager is in
 * place, so callers must test what they get.
 */
#include "game/flow/stage_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/timeline/playable_director.h"
#include "game/abilities/ability_manager.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/experience_manager.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_data.h"
#include "game/flow/stage_save.h"
#include "game/foundation/extensions/toolkit_extensions.h"
#include "game/foundation/pool/pools_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"
#include "game/ui/windows/stage_complete_screen.h"
#include "game/ui/windows/stage_failed_screen.h"
#include "game/flow/run_stats.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/remote/fire_base_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon {

engine::Ref<StageController> StageController::instance;
// Points into the catalogue's own list and owns nothing, so the catalogue must outlive the run and
// its list must not change meanwhile.
const StageData* StageController::stage_ = nullptr;

namespace {

constexpr float kReviveBlastFactor = 1000;

std::shared_ptr<StageSave> LoadStageSave() {
    if (Save::SaveManager::instance) return Save::SaveManager::instance->GetSave(Save::Keys::Stage);
    return std::make_shared<StageSave>();  // a scene opened without the services: a fresh record
}

void SaveInBackground() {
    if (Save::SaveManager::instance) Save::SaveManager::instance->Save(true, true);
}

void LogDefeatEvent(const std::string& message) {
    if (FireBaseManager::instance) FireBaseManager::instance->LogEvent("die", message);
}

}  // namespace

engine::PlayableDirector* StageController::Director() { return instance ? instance->director.get() : nullptr; }
StageFieldManager* StageController::FieldManager() { return instance ? instance->fieldManager.get() : nullptr; }
Pool::PoolsManager* StageController::PoolsManager() { return instance ? instance->poolsManager.get() : nullptr; }
Enemy::EnemiesSpawner* StageController::EnemiesSpawner() { return instance ? instance->enemiesSpawner.get() : nullptr; }
ExperienceManager* StageController::ExperienceManager() {
    return instance ? instance->experienceManager.get() : nullptr;
}
Drop::DropManager* StageController::DropManager() { return instance ? instance->dropManager.get() : nullptr; }
Abilities::AbilityManager* StageController::AbilityManager() {
    return instance ? instance->abilityManager.get() : nullptr;
}
UI::WorldSpaceTextManager* StageController::WorldSpaceTextManager() {
    return instance ? instance->worldSpaceTextManager.get() : nullptr;
}
UI::GameScreenBehavior* StageController::GameScreen() { return instance ? instance->gameScreen.get() : nullptr; }
CameraManager* StageController::CameraController() { return instance ? instance->cameraManager.get() : nullptr; }

void StageController::Awake() {
    instance = this;
    stageSave = LoadStageSave();
}

void StageController::OnDestroy() {
    // If another controller has already taken over the instance, the statics belong to its run and
    // are left alone.
    if (instance.get() == this) {
        instance = nullptr;
        stage_ = nullptr;
    }
}

void StageController::OnEnable() {
    // A second set-up would reset the run's statistics and start the timeline over, so a re-enable
    // does nothing.
    if (setUp_) return;
    setUp_ = true;
    SetUpRun();
}

void StageController::SetUpRun() {
    if (!database || !director) {
        engine::Log::Error("The stage run has no stage catalogue or no sequencer");
        return;
    }
    // GetStage does not check the id; it relies on the record having been brought into range when
    // the game controller came up.
    stage_ = &database->GetStage(stageSave->SelectedStageId());
    RunStats::Reset(engine::Time::time());
    // Comes before the managers' Init calls, so the sequencer they receive already carries this
    // stage's timeline.
    director->SetTimeline(stage_->Timeline());
    if (enemiesSpawner) enemiesSpawner->Init(*director);
    if (experienceManager) experienceManager->Init(testingPreset.get(), stageSave);
    if (dropManager) {
        dropManager->Init();
        ConnectDrops();
    }
    if (fieldManager) fieldManager->Init(*stage_, *director);
    if (abilityManager) abilityManager->Init(testingPreset.get());
    if (cameraManager) cameraManager->Init(*stage_);

    if (player) defeatSubscription_ = player->onPlayerDied.Subscribe([this] { OnDefeat(); });
    // Connected before Play, so a timeline that stops at once is still heard as the end of the
    // run.
    victorySubscription_ = director->stopped.Subscribe([this](engine::PlayableDirector&) { OnVictory(); });

    director->SetTime(StartTime(*director, stageSave->Time, testingPreset.get()));
    director->Play();
}

// The spawner rolls the drops; the drop manager places them and keeps their cooldowns. A boss
// drops a chest only while the ability manager has something left to grant, and a chest picked
// up opens there.
void StageController::ConnectDrops() {
    // The handlers capture copies of the references instead of this and test them on each call.
    // With the manager gone, they do nothing or answer false.
    engine::Ref<Abilities::AbilityManager> abilities = abilityManager;
    if (abilities)
        chestSubscription_ = dropManager->onChestPickedUp.Subscribe([abilities] {
            if (abilities) abilities->ShowChest();
        });
    if (!enemiesSpawner) return;
    enemiesSpawner->hasAvailableAbilities = [abilities] { return abilities && abilities->HasAvailableAbilities(); };
    engine::Ref<Drop::DropManager> drops = dropManager;
    enemiesSpawner->dropManager = {
        .CheckDropCooldown = [drops](Drop::DropType type) { return drops && drops->CheckDropCooldown(type); },
        .Drop = [drops](Drop::DropType type, engine::Vector2 at) { if (drops) drops->Drop(type, {at.x, at.y, 0}); },
    };
}

double StageController::StartTime(const engine::PlayableDirector& director, double savedTime, const PresetData* preset) {
    // A preset's time is taken as it is, even inside a boss clip.
    if (preset) return preset->StartTime();
    using namespace Timeline::Bossfight;
    // Both ends of a clip count. With a clip from 120 to 150, a saved time of 134 or 150 gives
    // 120, while 151 stays 151. Where clips touch or overlap, the first one listed wins.
    for (const engine::TimelineClip* clip : Extensions::ToolkitExtensions::GetClips<BossTrack, Boss>(director))
        if (clip->start <= savedTime && savedTime <= clip->end()) return clip->start;
    return savedTime;
}

// The stopped event does not say why the sequencer stopped. Ending the subscription here, together
// with the activity test in OnVictory, keeps a scene teardown from counting as a victory.
void StageController::OnDisable() { victorySubscription_.End(); }

void StageController::RaiseProgress(StageSave& save, int stagesCount) {
    int next = save.SelectedStageId() + 1;
    // With 5 stages, winning stage 2 while 2 is the highest reached opens 3. Winning stage 1 again
    // while 3 is open changes nothing, and winning stage 4 gives 5, which is past the last id.
    if (save.MaxReachedStageId() < next && next < stagesCount) save.SetMaxReachedStageId(next);
}

std::string StageController::DefeatMessage(double time, int xpLevel) {
    // A time of 83.9 at level 4 gives "time_83_lvl_4". The integer cast keeps to_string from
    // adding decimals, and the level is the stored one, counted from 0.
    return "time_" + std::to_string(static_cast<long long>(std::trunc(time))) + "_lvl_" + std::to_string(xpLevel);
}

float StageController::ReviveBlastDamage(const PlayerBehavior& player) { return player.Damage() * kReviveBlastFactor; }

void StageController::OnVictory() {
    if (!gameObject().activeInHierarchy()) return;  // the scene is being torn down
    // Has to precede EndRun, whose save then includes the newly opened stage.
    RaiseProgress(*stageSave, database->StagesCount());
    EndRun();
    if (stageCompletedScreen) stageCompletedScreen->Show();
    engine::Time::SetTimeScale(0);
}

void StageController::OnDefeat() {
    LogDefeatEvent(DefeatMessage(director ? director->time() : 0, stageSave->XPLEVEL));
    engine::Time::SetTimeScale(0);
    EndRun();
    if (stageFailedScreen) stageFailedScreen->Show();  // its rewarded revive calls ResurrectPlayer
}

void StageController::EndRun() {
    runEnded_ = true;
    // Cleared before the save, so the stored record no longer offers this run for continuation.
    // The quit handler also reads it to decide whether the gold is due.
    stageSave->IsPlaying = false;
    SaveInBackground();
    if (gameScreen) gameScreen->Hide();
    AdsManager::ShowInterAd();
}

void StageController::ResurrectPlayer() {
    if (!instance || !instance->player) return;
    PlayerBehavior& player = *instance->player;
    // The blast lands while time is still frozen and before the player is back. A player damage of
    // 2.5 makes it 2500.
    if (instance->enemiesSpawner) instance->enemiesSpawner->DealDamageToAllEnemies(ReviveBlastDamage(player));
    if (instance->gameScreen) instance->gameScreen->Show();
    player.Revive();
    // Only this flag is reset; IsPlaying stays as EndRun left it. The defeat subscription is still
    // connected, so another death can end the run again.
    instance->runEnded_ = false;
    engine::Time::SetTimeScale(1);
}

void StageController::ReturnToMainMenu() { GameController::LoadMainMenu(); }

void StageController::OnApplicationQuit() {
    // Three cases leave the gold where it is: without a game controller the balances may not
    // exist, a run still playing keeps its gold for continuation, and a menu switch under way has
    // already deposited it while TempGold still shows the amount.
    if (!GameController::instance || stageSave->IsPlaying || GameController::IsLoadingMainMenu()) return;
    // Moved, not copied: the bank has it, and the run's balance no longer does.
    Currency::CurrencySave& runGold = GameController::TempGold();
    int amount = runGold.Amount();
    if (amount == 0) return;
    GameController::Gold().Deposit(amount);
    // With 100 banked and 50 from the run, the save below stores 150 and 0, so the next process
    // cannot bank the 50 again.
    runGold.Withdraw(amount);
    if (Save::SaveManager::instance) Save::SaveManager::instance->Save(true, false);
}

}  // namespace Halcyon
