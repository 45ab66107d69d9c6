/*
 * Builds the settings window and ties its switches to the values behind them. Each switch is set
 * from its stored value before it is subscribed, so filling the window writes nothing back; from
 * then on a flip goes straight to the audio manager or the saved record, with no apply step. The
 * filling adds subscriptions, so it must run once per window, which Start sees to. Open and Close
 * also start and stop the idle checker and belong in pairs.
 */
#include "game/ui/menu/settings_window_behavior.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/vibration/vibration_save.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "game/ui/common/toggle_behavior.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/common/window_transition.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

void SettingsWindowBehavior::Start() {
    // The callback runs a frame later, when the window may already be gone; the Ref then tests
    // empty, where a plain this would dangle.
    engine::Ref<SettingsWindowBehavior> self(*this);
    Easing::EasingManager::DoNextFrame().SetOnFinish([self] {
        if (self) self->ShowSavedSettings();
    });
}

void SettingsWindowBehavior::ShowSavedSettings() {
    Audio::AudioManager* audio = Audio::AudioManager::instance.get();
    std::shared_ptr<Vibration::VibrationSave> vibration =
        Save::SaveManager::instance ? Save::SaveManager::instance->GetSave(Save::Keys::Vibration) : nullptr;
    // A missing audio manager or vibration record shows as on. So does any volume other than 0: a
    // stored 0.4 reads as on, and switching it off and on again leaves it at 1.
    if (soundToggle) soundToggle->SetToggle(!audio || audio->SoundVolume() != 0);
    if (musicToggle) musicToggle->SetToggle(!audio || audio->MusicVolume() != 0);
    if (vibrationToggle) vibrationToggle->SetToggle(!vibration || vibration->isVibrationEnabled);

    if (soundToggle) changes_.push_back(soundToggle->onChanged.Subscribe([](bool on) {
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->SetSoundVolume(on ? 1 : 0);
    }));
    if (musicToggle) changes_.push_back(musicToggle->onChanged.Subscribe([](bool on) {
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->SetMusicVolume(on ? 1 : 0);
    }));
    // The handler shares ownership of the record, which keeps it alive as long as the
    // subscription. Without a record the switch is left unconnected.
    if (vibrationToggle && vibration) changes_.push_back(vibrationToggle->onChanged.Subscribe([vibration](bool on) {
        vibration->isVibrationEnabled = on;
    }));
    ShowGameSettings();
}

void SettingsWindowBehavior::ShowGameSettings() {
    if (!Save::SaveManager::instance) return;
    std::shared_ptr<Settings::GameSettingsSave> settings = Save::SaveManager::instance->GetSave(Save::Keys::GameSettings);
    using Switch = std::pair<ToggleBehavior*, bool Settings::GameSettingsSave::*>;
    // Each entry pairs a switch with a pointer to the bool it edits, so one loop body serves them
    // all; a further on/off setting needs only its field, its switch and an entry here.
    for (auto [toggle, field] : {Switch{fullScreenToggle.get(), &Settings::GameSettingsSave::fullScreen},
                                 Switch{pauseOnFocusLossToggle.get(), &Settings::GameSettingsSave::pauseOnFocusLoss},
                                 Switch{damageNumbersToggle.get(), &Settings::GameSettingsSave::damageNumbers},
                                 Switch{reducedFlashesToggle.get(), &Settings::GameSettingsSave::reducedFlashes}}) {
        if (!toggle) continue;
        toggle->SetToggle((*settings).*field);
        changes_.push_back(toggle->onChanged.Subscribe([settings, field](bool on) {
            (*settings).*field = on;
            Settings::ApplyFullScreen();  // the one of them the window shows at once
        }));
    }
}

void SettingsWindowBehavior::Init(std::function<void()> onBackButtonClicked) {
    if (backButton) back_ = backButton->onClick.Subscribe(std::move(onBackButtonClicked));
}

void SettingsWindowBehavior::Open() {
    OpenWindow(gameObject());
    UIIdleChecker::Start(UIIdleChecker::kDefaultIdleDuration);
}

void SettingsWindowBehavior::Close() {
    CloseWindow(gameObject());
    UIIdleChecker::ShowInterIfIdleAndStop();
}

SettingsWindowBehavior& BuildSettingsWindow(engine::ui::RectTransform& canvas) {
    engine::ui::RectTransform& root = FullRect("settingsWindow", canvas);
    auto& window = root.gameObject().AddComponent<SettingsWindowBehavior>();
    AddImage(FullRect("shade", root), "white_square", engine::Color{0.03f, 0.04f, 0.08f, 0.6f});
    // Below the game's title, which stays in sight over the top of the screen.
    engine::ui::RectTransform& panel = Rect("panel", root, {0, -50}, {900, 1340});
    AddImage(panel, "panel");
    Label("title", panel, "SETTINGS", 84, {0, 555}, {800, 120}, Palette::kGold).SetOutline(6, Palette::kInk);
    constexpr float kTop = 420, kStep = 130, kFont = 46;
    int row = 0;
    // Each call hands out the next row down, so the order of the lines below is the order on the
    // panel. Seven rows run from y 420 to -360. The back button's top edge is at -460, so an
    // eighth row, centred at -490, would land on it.
    auto next = [&row] { return engine::Vector2{0, kTop - kStep * float(row++)}; };
    window.soundToggle = &BuildToggle("soundToggle", "Sound", panel, next(), kFont);
    window.musicToggle = &BuildToggle("musicToggle", "Music", panel, next(), kFont);
    window.vibrationToggle = &BuildToggle("vibrationToggle", "Vibration", panel, next(), kFont);
    window.fullScreenToggle = &BuildToggle("fullScreenToggle", "Full screen", panel, next(), kFont);
    window.pauseOnFocusLossToggle = &BuildToggle("pauseOnFocusLossToggle", "Auto pause", panel, next(), kFont);
    window.damageNumbersToggle = &BuildToggle("damageNumbersToggle", "Damage numbers", panel, next(), kFont);
    window.reducedFlashesToggle = &BuildToggle("reducedFlashesToggle", "Reduced flashes", panel, next(), kFont);
    window.backButton = &TextButton("settingsBackButton", panel, "BACK", {0, -540}, {480, 160});
    window.backButton->gameObject().AddComponent<BackButton>();  // the back key presses it
    // Left hidden, so Start, and with it the reading of the saved settings, waits until the window
    // is first opened.
    root.gameObject().SetActive(false);
    return window;
}

}  // namespace Halcyon::UI
