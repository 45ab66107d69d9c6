#pragma once
// PauseWindowBehavior: the window the HUD's pause button opens over the run. Opening fades it in
// over 0.3 s of real time and freezes the game (time scale 0) while the idle timer runs;
// Continue (or Escape) fades it out, then unfreezes the game and raises OnClosed; OnStartedClosing
// comes as the fade starts. Exit abandons the run: the game unfreezes, the stage record stops
// offering it for continuation, and the run leaves for the main menu, which banks its gold.
// Closing or leaving a window left idle shows one interstitial. Its three switches set the
// sound and music volumes and vibration at once and keep them in their save records.
// Opening also shows the run's owned abilities in the window's own two rows.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon {
class StageSave;
}
namespace Halcyon::Abilities::UI {
class AbilitiesIndicatorsListBehavior;
}

namespace Halcyon::UI {

class ToggleBehavior;

class PauseWindowBehavior : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.3f;  // real seconds
    static constexpr float kIdleDuration = 150;   // real seconds

    // Authored.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<engine::ui::Button> exitButton;
    std::vector<engine::Ref<Abilities::UI::AbilitiesIndicatorsListBehavior>> pauseAbilitiesLists;
    engine::Ref<ToggleBehavior> soundToggle;
    engine::Ref<ToggleBehavior> musicToggle;
    engine::Ref<ToggleBehavior> vibrationToggle;

    engine::Event<> OnStartedClosing;
    engine::Event<> OnClosed;

    void Open();
    void Close();
    // Open and not closing: what the state dump lists and the keys act on.
    bool IsOpen() const;

    void Awake() override;
    void Start() override;

private:
    void Exit();

    std::shared_ptr<StageSave> stageSave;
    std::vector<engine::Subscription> subscriptions_;
    Easing::IEasingCoroutine fade_;
};

// Lays the window out under `parent` (the HUD's window slot), closed.
PauseWindowBehavior& BuildPauseWindow(engine::ui::RectTransform& parent);

}  // namespace Halcyon::UI
