#pragma once
// GameScreenBehavior: the in-run screen in front of the field. The top bar (experience bar, stage
// clock, kill counter, run gold), the pause button, the stick, the boss-fight warning and the
// boss health bar live on its canvas, with the dimming tint for the windows opened over the run.
//
// The run controller switches the canvas off at a run's end and on at a revive. The boss clip
// shows the warning when it starts and hides it when the fight starts; the top bar fades out
// with it and stays out for the fight. All fades run in game time (a boss fight never happens
// while the game is paused).
//
// The pause button (or Escape, or the gamepad's Start, or the window losing focus) switches the
// stick off, dims the run and opens the pause window in the window slot; the tint lifts when the window starts closing and
// the stick comes back when it is gone.
//
// The ability manager opens the level-up window through ShowAbilitiesPanel: the run dims, the
// window slides in, and the two rows of owned-ability icons fade in over the tint 0.2 s of real
// time later; they and the tint go as the window starts closing. The experience bar is driven by
// the experience manager, the boss health bar by the boss clip.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon {
class ExperienceUI;
class JoystickBehavior;
class StageData;
namespace Bossfight {
class BossfightData;
}
namespace Enemy {
class EnemyBehavior;
}
}  // namespace Halcyon

namespace Halcyon::Abilities::UI {
class AbilitiesIndicatorsListBehavior;
class AbilitiesWindowBehavior;
}  // namespace Halcyon::Abilities::UI

namespace Halcyon::UI {

class BackgroundTintUI;
class BossfightHealthbarBehavior;
class PauseWindowBehavior;
class ScalingLabelBehavior;
class UITimer;

class GameScreenBehavior : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.3f;  // game seconds of the warning's and the top bar's fades
    static constexpr float kAbilitiesListsDelay = 0.2f;  // real seconds after the level-up window opens

    // Authored.
    engine::Ref<BackgroundTintUI> blackgroundTint;
    engine::Ref<JoystickBehavior> joystick;
    engine::Ref<Abilities::UI::AbilitiesWindowBehavior> abilitiesPanel;
    std::vector<engine::Ref<Abilities::UI::AbilitiesIndicatorsListBehavior>> abilitiesLists;
    engine::Ref<engine::ui::CanvasGroup> topUI;  // faded out during a boss fight
    engine::Ref<engine::ui::Button> pauseButton;
    engine::Ref<PauseWindowBehavior> pauseWindow;
    engine::Ref<engine::ui::CanvasGroup> bossfightWarning;
    engine::Ref<BossfightHealthbarBehavior> bossfightHealthbar;
    // The top bar's counters: the spawner shows its kill count on killsCounter, the run gold
    // follows its record, and the state dump reads what they show.
    engine::Ref<UITimer> timer;
    engine::Ref<ScalingLabelBehavior> killsCounter;
    engine::Ref<ScalingLabelBehavior> goldCounter;
    engine::Ref<ExperienceUI> experienceUI;

    // Found on the same object when the screen is created.
    engine::ui::Canvas* canvas() const;

    void Show(std::function<void()> onFinish = {});
    void Hide(std::function<void()> onFinish = {});
    void ShowBossfightWarning();
    void HideBossFightWarning();
    // The boss's name on a full bar, fading in.
    void ShowBossHealthBar(const Bossfight::BossfightData& data);
    // The bar fades out and the top bar back in.
    void HideBossHealthbar();
    void LinkBossToHealthbar(Enemy::EnemyBehavior& boss);

    void PauseButtonClick();
    // Opens the level-up window with the level-up title, or the weapon choice's.
    void ShowAbilitiesPanel(bool isLevelUp);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void PressPauseIfPlaying();
    void SetCanvasEnabled(bool enabled, const std::function<void()>& onFinish);

    engine::Ref<engine::ui::Canvas> canvas_;
    Easing::IEasingCoroutine warningFade_;
    Easing::IEasingCoroutine topFade_;
    Easing::IEasingCoroutine listsDelay_;
    std::vector<engine::Subscription> subscriptions_;
    bool focusLost_ = false;
};

// Lays the screen out on the run's canvas (its object gets the behaviour), in front of the stick
// already there: every element keeps to the top of the screen and clear of the ad banner's strip.
GameScreenBehavior& BuildGameScreen(engine::ui::RectTransform& canvas, JoystickBehavior& joystick,
                                    const StageData& stage);

}  // namespace Halcyon::UI
