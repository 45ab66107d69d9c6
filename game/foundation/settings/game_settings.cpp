/*
 * Each helper takes a fresh copy of the record through Current(), so a changed setting counts from
 * the next call, except full screen, which needs ApplyFullScreen() again.
 */
#include "game/foundation/settings/game_settings.h"

#include "engine/render/screen.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Settings {

GameSettingsSave Current() {
    Save::SaveManager* saves = Save::SaveManager::instance.get();
    if (!saves || !saves->IsSaveLoaded()) return {};
    return *saves->GetSave(Save::Keys::GameSettings);
}

bool PauseOnFocusLoss() { return Current().pauseOnFocusLoss; }
bool DamageNumbersShown() { return Current().damageNumbers; }
bool FlashesReduced() { return Current().reducedFlashes; }

// With reduced flashes an authored alpha of 0.5 peaks at 0.5 * 0.3 = 0.15.
engine::Color FlashPeak(engine::Color authored) {
    return FlashesReduced() ? authored.WithAlpha(authored.a * kReducedFlashStrength) : authored;
}

void ApplyFullScreen() { engine::Screen::SetFullScreen(Current().fullScreen); }

}  // namespace Halcyon::Settings
