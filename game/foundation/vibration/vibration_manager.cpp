/*
 * Keeps one manager and passes pulses to its handler while the player's saved switch is on. Awake
 * claims the shared instance; Start then fetches the save and makes the handler, so a Vibrate
 * before Start does nothing.
 */
#include "game/foundation/vibration/vibration_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Vibration {

engine::Ref<VibrationManager> VibrationManager::instance;

void VibrationManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameObject().transform().parent()) engine::SceneManager::instance().DontDestroyOnLoad(gameObject());
}

void VibrationManager::Start() {
    // Without a SaveManager save_ stays null, which reads as switched off and makes
    // SetVibrationEnabled do nothing.
    if (Save::SaveManager::instance) save_ = Save::SaveManager::instance->GetSave(Save::Keys::Vibration);
    vibrationHandler_ = createHandler();
}

void VibrationManager::Vibrate(float duration, float intensity) {
    if (duration <= 0 || !IsVibrationEnabled() || !vibrationHandler_) return;
    vibrationHandler_->Vibrate(duration, intensity);
}

void VibrationManager::SetVibrationEnabled(bool enabled) {
    if (save_) save_->isVibrationEnabled = enabled;
}

}  // namespace Halcyon::Vibration
