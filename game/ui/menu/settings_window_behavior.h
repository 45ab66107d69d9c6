#pragma once
// SettingsWindowBehavior: switches for the sound, the music and the vibration, and below them the
// game's own settings (game/foundation/settings): full screen, pause on focus loss, damage
// numbers and reduced flashes. The switches show the saved settings one frame after the window
// first runs (once the audio and vibration records are up) and only then start acting, so
// showing them never changes a setting. A switch turned off sets its volume to 0 at once for
// what is playing; on sets 1. Full screen applies to the window at once.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon::UI {

class ToggleBehavior;

class SettingsWindowBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<ToggleBehavior> soundToggle;
    engine::Ref<ToggleBehavior> musicToggle;
    engine::Ref<ToggleBehavior> vibrationToggle;
    engine::Ref<ToggleBehavior> fullScreenToggle;
    engine::Ref<ToggleBehavior> pauseOnFocusLossToggle;
    engine::Ref<ToggleBehavior> damageNumbersToggle;
    engine::Ref<ToggleBehavior> reducedFlashesToggle;
    engine::Ref<engine::ui::Button> backButton;

    void Start() override;

    void Init(std::function<void()> onBackButtonClicked);
    void Open();
    void Close();

private:
    void ShowSavedSettings();
    void ShowGameSettings();

    engine::Subscription back_;
    std::vector<engine::Subscription> changes_;
};

SettingsWindowBehavior& BuildSettingsWindow(engine::ui::RectTransform& canvas);

}  // namespace Halcyon::UI
