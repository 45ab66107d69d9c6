#pragma once
// GameController: the one application-wide controller and the static entry to the process-wide
// services. It comes up with the first "Main Menu" scene (its creation runs before every other
// component of that scene), survives every scene change, owns the two gold balances, starts the
// music, and performs the game's two scene switches, each through "Loading Screen":
//   LoadStage():    a new run zeroes TempGold; save; Loading Screen over Main Menu, then Game
//   LoadMainMenu(): TempGold is banked into Gold; save; Loading Screen over Game, then Main Menu.
//                   A second call while that switch is under way is refused, so the run's
//                   gold is never banked twice.
// A later "Main Menu" brings a second controller, which removes itself and clears
// FirstTimeLoaded.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

namespace engine {
class AudioSource;
}

namespace Halcyon {

class StageSave;
namespace Currency {
class CurrencySave;
class CurrenciesManager;
}  // namespace Currency
namespace Save {
class SaveManager;
}
namespace Audio {
class AudioManager;
class AudioDatabase;
}  // namespace Audio
namespace Vibration {
class VibrationManager;
}

inline constexpr const char* kMainMenuScene = "Main Menu";
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kLoadingScreenScene = "Loading Screen";

class GameController : public engine::Behaviour {
public:
    // Authored references, set by the scene.
    engine::Ref<Currency::CurrenciesManager> currenciesManager;
    engine::Ref<Save::SaveManager> saveManager;
    engine::Ref<Vibration::VibrationManager> vibrationManager;
    engine::Ref<Audio::AudioManager> audioManager;
    Audio::AudioDatabase* audioDatabase = nullptr;

    static engine::Ref<GameController> instance;

    static Currency::CurrenciesManager* CurrenciesManager();
    static Save::SaveManager* SaveManager();
    static Vibration::VibrationManager* VibrationManager();
    static Audio::AudioManager* AudioManager();
    static Audio::AudioDatabase* AudioDatabase();
    static Currency::CurrencySave& Gold() { return *gold_; }
    static Currency::CurrencySave& TempGold() { return *tempGold_; }
    static StageSave& Stage() { return *stageSave_; }
    // Empty during the first 0.1 s of the process.
    static engine::AudioSource* Music();
    static bool FirstTimeLoaded() { return firstTimeLoaded_; }

    static void LoadStage();
    // The saved interrupted run goes on where it stood (its abilities and time kept).
    static void ContinueRun();
    static void LoadMainMenu();
    // Between LoadMainMenu's banking and the menu's arrival.
    static bool IsLoadingMainMenu() { return switchingToMenu_; }

    int executionOrder() const override { return -1000; }
    void Awake() override;
    void OnEnable() override;

private:
    engine::Coroutine StageLoadingCoroutine();
    engine::Coroutine MainMenuLoadingCoroutine();
    static engine::Coroutine LoadAsyncScene(const char* sceneName, engine::LoadSceneMode mode);
    static engine::Coroutine UnloadAsyncScene(const char* sceneName);

    bool enabledBefore_ = false;
    static bool switchingToMenu_;

    static std::shared_ptr<Currency::CurrencySave> gold_;
    static std::shared_ptr<Currency::CurrencySave> tempGold_;
    static std::shared_ptr<StageSave> stageSave_;
    static engine::Ref<engine::AudioSource> music_;
    static bool firstTimeLoaded_;
};

}  // namespace Halcyon
