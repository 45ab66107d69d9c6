/*
 * Freezes the run behind a pause window and lets it go again by one of two ways out. Open sets the
 * time scale to 0, and both Close and Exit must set it back to 1: Close when its fade ends, Exit
 * at once, without raising the closing events. The group's interactable flag doubles as the "not
 * yet closing" state that IsOpen reads, which keeps either way out from running twice.
 * BuildPauseWindow lays out the controls and hands the same group to the key navigation, so keys
 * stop together with taps.
 */
#include "game/ui/windows/pause_window_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/stage_controller.h"
#include "game/ui/abilities/abilities_indicators_list_behavior.h"
#include "game/flow/stage_save.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/vibration/vibration_manager.h"
#include "game/ui/common/toggle_behavior.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/ui_kit.h"
#include "game/ui/windows/key_navigation.h"

namespace Halcyon::UI {

using Easing::EasingExtensions::DoAlpha;
using Easing::EasingExtensions::DoLocalScale;
using Easing::EasingExtensions::StopIfExists;

void PauseWindowBehavior::Awake() {
    if (continueButton) subscriptions_.push_back(continueButton->onClick.Subscribe([this] { Close(); }));
    if (exitButton) subscriptions_.push_back(exitButton->onClick.Subscribe([this] { Exit(); }));
}

// With no audio manager the sound and music switches show on, while with no vibration manager that
// switch shows off. Any volume but 0 counts as on: a volume of 0.4 shows on, and switching it off
// and on again writes 0, then 1.
void PauseWindowBehavior::Start() {
    Audio::AudioManager* audio = Audio::AudioManager::instance.get();
    Vibration::VibrationManager* vibration = Vibration::VibrationManager::instance.get();
    // Shown before they are listened to, so showing a setting never changes it.
    if (soundToggle) soundToggle->SetToggle(!audio || audio->SoundVolume() != 0);
    if (musicToggle) musicToggle->SetToggle(!audio || audio->MusicVolume() != 0);
    if (vibrationToggle) vibrationToggle->SetToggle(vibration && vibration->IsVibrationEnabled());
    if (soundToggle) subscriptions_.push_back(soundToggle->onChanged.Subscribe([](bool on) {
        // The manager is looked up at each change instead of captured, so the handler holds no
        // pointer that could outlive it.
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->SetSoundVolume(on ? 1 : 0);
    }));
    if (musicToggle) subscriptions_.push_back(musicToggle->onChanged.Subscribe([](bool on) {
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->SetMusicVolume(on ? 1 : 0);
    }));
    if (vibrationToggle) subscriptions_.push_back(vibrationToggle->onChanged.Subscribe([](bool on) {
        if (Vibration::VibrationManager::instance) Vibration::VibrationManager::instance->SetVibrationEnabled(on);
    }));
    if (Save::SaveManager::instance) stageSave = Save::SaveManager::instance->GetSave(Save::Keys::Stage);
}

// While the closing fade runs the object is still active but its group is not interactable, so the
// window already counts as closed. Without a group, being active is the whole test.
bool PauseWindowBehavior::IsOpen() const {
    return gameObject().activeSelf() && (!canvasGroup || canvasGroup->interactable());
}

void PauseWindowBehavior::Open() {
    gameObject().SetActive(true);
    // A closing fade may still be running, and two fades would write the same alpha.
    StopIfExists(fade_);
    if (canvasGroup) {
        canvasGroup->SetInteractable(true);
        canvasGroup->SetAlpha(0);
        fade_ = DoAlpha(*canvasGroup, 1, kFadeDuration).SetUnscaledTime(true);
    }
    transform().SetLocalScale({0.92f, 0.92f, 1});
    // Both animations run on unscaled time because the time scale goes to 0 just below; on game
    // time they would stand still.
    DoLocalScale(transform(), {1, 1, 1}, kFadeDuration).SetEasing(Easing::EasingType::BackOut).SetUnscaledTime(true);
    engine::Time::SetTimeScale(0);
    for (auto& list : pauseAbilitiesLists) {
        if (!list) continue;
        list->Show();
        list->Refresh();
    }
    UIIdleChecker::Start(kIdleDuration);
}

void PauseWindowBehavior::Close() {
    if (!IsOpen()) return;
    UIIdleChecker::ShowInterIfIdleAndStop();
    StopIfExists(fade_);
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);  // a second press while fading does nothing
        // The game stays frozen until the fade ends. The object is switched off and time restored
        // before OnClosed, so its listeners find the window gone and the game running.
        fade_ = DoAlpha(*canvasGroup, 0, kFadeDuration).SetUnscaledTime(true).SetOnFinish([this] {
            gameObject().SetActive(false);
            engine::Time::SetTimeScale(1);
            OnClosed.Invoke();
        });
    } else {
        gameObject().SetActive(false);
        engine::Time::SetTimeScale(1);
    }
    OnStartedClosing.Invoke();
    // With no fade to wait for, OnClosed is raised here, after OnStartedClosing, so listeners get
    // the two events in the same order on both paths.
    if (!canvasGroup) OnClosed.Invoke();
}

void PauseWindowBehavior::Exit() {
    if (!IsOpen()) return;
    if (canvasGroup) canvasGroup->SetInteractable(false);  // leaves once, whatever is pressed next
    // This path does not go through Close, so nothing else here would unfreeze the game before the
    // menu.
    engine::Time::SetTimeScale(1);
    if (stageSave) stageSave->IsPlaying = false;  // abandoned: not offered for continuation
    UIIdleChecker::ShowInterIfIdleAndStop();
    StageController::ReturnToMainMenu();
}

// ---------------------------------------------------------------------------------------------
// Layout, reference pixels of the 1080x1920 canvas.

namespace {

// The run's active and passive abilities, one row each, under the window's title.
void AbilityRows(PauseWindowBehavior& window, engine::ui::RectTransform& root) {
    constexpr float kRowWidth = 5 * Abilities::UI::AbilitiesIndicatorsListBehavior::kSlotStep;
    for (int i = 0; i < 2; ++i) {
        // The rows sit at y 410 and 310; at 84 high, that leaves 16 between them. The first is
        // built with true, the second with false.
        engine::ui::RectTransform& row = Rect(i == 0 ? "pauseActiveAbilitiesList" : "pausePassiveAbilitiesList", root,
                                              {0, 410 - float(i) * 100}, {kRowWidth, 84});
        window.pauseAbilitiesLists.push_back(&Abilities::UI::BuildAbilitiesIndicatorsList(row, i == 0));
    }
}

}  // namespace

PauseWindowBehavior& BuildPauseWindow(engine::ui::RectTransform& parent) {
    engine::ui::RectTransform& root = Rect("pauseWindow", parent, {0, 10}, {860, 1420});
    auto& group = root.gameObject().AddComponent<engine::ui::CanvasGroup>();
    AddImage(root, "panel");
    engine::ui::Text& title = Label("title", root, "PAUSED", 104, {0, 600}, {800, 140}, Palette::kGold);
    title.SetOutline(7, Palette::kInk);
    Label("subtitle", root, "The run waits for you", 40, {0, 515}, {780, 60}, Palette::kMist);

    auto& window = root.gameObject().AddComponent<PauseWindowBehavior>();
    window.canvasGroup = &group;
    AbilityRows(window, root);
    window.soundToggle = &BuildToggle("soundToggle", "Sound", root, {0, 190});
    window.musicToggle = &BuildToggle("musicToggle", "Music", root, {0, 30});
    window.vibrationToggle = &BuildToggle("vibrationToggle", "Vibration", root, {0, -130});
    window.continueButton = &TextButton("continueButton", root, "CONTINUE", {0, -340}, {620, 170});
    window.exitButton = &TextButton("exitButton", root, "EXIT", {0, -540}, {620, 150}, {}, "button_disabled");

    // No canvas is set, so the navigation looks for one among the window's parents.
    auto& keys = root.gameObject().AddComponent<KeyNavigation>();
    keys.group = &group;
    // Focus order differs from the layout: Continue comes first so that a freshly opened window
    // focuses it, though the switches stand above it. Up from Continue wraps to the vibration
    // switch.
    keys.buttons = {window.continueButton, window.exitButton, window.soundToggle->toggleButton,
                    window.musicToggle->toggleButton, window.vibrationToggle->toggleButton};
    // The Ref is tested before use, so a cancel after the window is destroyed does nothing.
    keys.onCancel = [handle = engine::Ref<PauseWindowBehavior>(&window)] {
        if (handle) handle->Close();
    };
    root.gameObject().SetActive(false);
    return window;
}

}  // namespace Halcyon::UI
