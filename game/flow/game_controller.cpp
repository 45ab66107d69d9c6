/*
 * Keeps the process-wide state in statics that the first controller fills: Awake claims the
 * instance and brings up the services, then OnEnable fetches the gold and stage records. The
 * static scene switches work on those records: they settle the balances, ask for a save, and only
 * then start a coroutine on the instance to change scenes. Both coroutines share the same two
 * polling helpers, which wait frame by frame. The service accessors dereference the instance
 * unchecked, so they need a controller that has already awoken.
 */
#include "game/flow/game_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/content/catalogues.h"
#include "game/flow/currencies.h"
#include "game/flow/currency_save.h"
#include "game/flow/stage_save.h"
#include "game/foundation/audio/audio_database.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/vibration/vibration_manager.h"
#include "game/world/characters_save.h"

namespace Halcyon {

engine::Ref<GameController> GameController::instance;
std::shared_ptr<Currency::CurrencySave> GameController::gold_;
std::shared_ptr<Currency::CurrencySave> GameController::tempGold_;
std::shared_ptr<StageSave> GameController::stageSave_;
engine::Ref<engine::AudioSource> GameController::music_;
bool GameController::firstTimeLoaded_ = false;
bool GameController::switchingToMenu_ = false;

Currency::CurrenciesManager* GameController::CurrenciesManager() { return instance->currenciesManager.get(); }
Save::SaveManager* GameController::SaveManager() { return instance->saveManager.get(); }
Vibration::VibrationManager* GameController::VibrationManager() { return instance->vibrationManager.get(); }
Audio::AudioManager* GameController::AudioManager() { return instance->audioManager.get(); }
Audio::AudioDatabase* GameController::AudioDatabase() { return instance->audioDatabase; }
engine::AudioSource* GameController::Music() { return music_.get(); }

void GameController::Awake() {
    if (instance && instance.get() != this) {
        // The "Main Menu" has been entered again: the first controller stays.
        engine::Object::Destroy(this);
        // The flag is static, so this write by the controller being removed is what callers see
        // from now on, although the first controller set it to true.
        firstTimeLoaded_ = false;
        return;
    }
    instance = this;
    firstTimeLoaded_ = true;
    switchingToMenu_ = false;  // a new process's controller
    // The services come up here because OnEnable already asks the save manager for records.
    if (currenciesManager) currenciesManager->Init();
    if (saveManager) saveManager->Init();
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    engine::Time::SetTargetFrameRate(120);
}

void GameController::OnEnable() {
    // The instance test stops a duplicate whose OnEnable still runs after its Awake;
    // enabledBefore_ stops a later re-enable from fetching the records and scheduling the music
    // again.
    if (enabledBefore_ || instance.get() != this) return;
    enabledBefore_ = true;
    if (audioDatabase) audioDatabase->Init();
    gold_ = saveManager->GetSave(Save::Keys::Gold);
    tempGold_ = saveManager->GetSave(Save::Keys::TempGold);
    stageSave_ = saveManager->GetSave(Save::Keys::Stage);
    Settings::ApplyFullScreen();
    if (Catalogues::IsLoaded()) {
        // The stage count comes from the catalogue, so this waits for a loaded one. The run later
        // indexes the stages with the selected id without a range check.
        stageSave_->KeepStagesInRange(Catalogues::Get().stages.StagesCount());
        saveManager->GetSave(Save::Keys::Characters)->KeepSelectionInRange(Catalogues::Get().characters.CharactersCount());
    }
    // Once per process; the music then plays on across every scene switch.
    Easing::EasingManager::DoAfter(0.1f, [] {
        // The instance is looked up when the delay ends, so a controller gone by then means no
        // music.
        if (instance && instance->audioDatabase) music_ = instance->audioDatabase->Music().Play(true);
    });
}

namespace {
// The balances and the stage record come with the first controller's first enable.
bool RecordsReady(const char* operation, bool ready) {
    if (!ready) engine::Log::Error(std::string(operation) + " before the application controller came up");
    return ready;
}
void SaveInBackground() {
    if (Save::SaveManager::instance) Save::SaveManager::instance->Save(true, true);
}
}  // namespace

void GameController::LoadStage() {
    if (!RecordsReady("LoadStage", stageSave_ && tempGold_)) return;
    // Must come before the save, so that the stored balance is the emptied one. Withdrawing the
    // whole amount leaves zero.
    if (stageSave_->ResetStageData) tempGold_->Withdraw(tempGold_->Amount());
    SaveInBackground();
    if (instance) instance->StartCoroutine(instance->StageLoadingCoroutine());
}

void GameController::ContinueRun() {
    if (!RecordsReady("ContinueRun", stageSave_ != nullptr)) return;
    // With the flag down, LoadStage skips the withdrawal and the interrupted run keeps its gold.
    stageSave_->ResetStageData = false;
    LoadStage();
}

void GameController::LoadMainMenu() {
    if (!RecordsReady("LoadMainMenu", gold_ && tempGold_)) return;
    if (switchingToMenu_) {
        engine::Log::Warning("LoadMainMenu while the main menu is already loading: the run's gold stays banked once");
        return;
    }
    // TempGold keeps its amount here, so a repeated pass would deposit it again: 50 run gold would
    // add 100. The guard above therefore has to come first.
    gold_->Deposit(tempGold_->Amount());
    SaveInBackground();
    // Only the coroutine lowers the switching flag, so it is raised only when there is an instance
    // to run it; otherwise each later call would be refused.
    if (!instance) return;
    switchingToMenu_ = true;
    instance->StartCoroutine(instance->MainMenuLoadingCoroutine());
}

engine::Coroutine GameController::StageLoadingCoroutine() {
    co_await LoadAsyncScene(kLoadingScreenScene, engine::LoadSceneMode::Additive);
    co_await UnloadAsyncScene(kMainMenuScene);
    // Single mode also removes the loading screen, which until now covered the gap between the two
    // scenes.
    co_await LoadAsyncScene(kGameScene, engine::LoadSceneMode::Single);
}

engine::Coroutine GameController::MainMenuLoadingCoroutine() {
    co_await LoadAsyncScene(kLoadingScreenScene, engine::LoadSceneMode::Additive);
    co_await UnloadAsyncScene(kGameScene);
    co_await LoadAsyncScene(kMainMenuScene, engine::LoadSceneMode::Single);
    // Lowered last, so that a quit during the switch does not bank the same gold again in the
    // stage controller.
    switchingToMenu_ = false;
}

engine::Coroutine GameController::LoadAsyncScene(const char* sceneName, engine::LoadSceneMode mode) {
    engine::AsyncOperation load = engine::SceneManager::instance().LoadSceneAsync(sceneName, mode);
    load.SetAllowSceneActivation(false);
    while (!load.isDone()) {
        // Activation is held back until progress reaches 0.9: a reading of 0.85 waits another
        // frame, 0.9 lets the scene in. Polling goes on until isDone, so the next step of a switch
        // starts only after that.
        if (load.progress() >= 0.9f) load.SetAllowSceneActivation(true);
        co_await engine::NextFrame();
    }
}

engine::Coroutine GameController::UnloadAsyncScene(const char* sceneName) {
    engine::AsyncOperation unload = engine::SceneManager::instance().UnloadSceneAsync(sceneName);
    while (!unload.isDone()) co_await engine::NextFrame();
}

}  // namespace Halcyon
