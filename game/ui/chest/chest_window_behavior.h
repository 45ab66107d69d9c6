#pragma once
// ChestWindowBehavior: the chest window, opened by the ability manager over the frozen game once
// it has decided a chest's tier (0, 1 or 2) and granted its abilities.
//
// OpenWindow lowers the music to silence over 0.3 s, slides the window in from below (0.3 s,
// SineOut) and opens the chest as it arrives, launches one reel per granted ability (the first
// stopping linesAnimationDuration after the launch, each further one abilityAppearDelay later,
// coloured and pitched by tier and reel) and rolls the gold counter up to the chest's reward:
// (stage index x 0.5 + 1) x (baseRewardAmount + tier x tierRewardAmount + r), r in
// [0, randomRewardAmount), whole gold. When the counter is done the take button fades in.
// Tapping the background meanwhile skips to the end: the counter shows the reward, the chest
// springs open, every reel stops on its ability and the spin's sound fades out.
// Take pays the reward into the run's gold once and closes: the music comes back to the volume
// it had (a muted music stays muted), the window slides out (0.3 s, SineIn) and the game resumes.
// Everything runs in real time. The grant itself is the ability manager's; this window only
// shows it. Keys: Escape (the gamepad's B) skips, Return (A) takes once the button is up.
// The game stays frozen after the take while another window (the level-up's cards) still holds it.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon {
class StageSave;
namespace Abilities {
class AbilityData;
}
}  // namespace Halcyon

namespace Halcyon::UI {
class ScalingLabelBehavior;
}

namespace Halcyon::UI::Chest {

class ChestCoinsParticleBehavior;
class ChestLineBehavior;

class ChestWindowBehavior : public engine::Behaviour {
public:
    // The window of the scene now playing (the one created last), empty without one.
    static engine::Ref<ChestWindowBehavior> instance;

    static constexpr int OPEN_TRIGGER = engine::Animator::StringToHash("Open");
    static constexpr int FORCE_OPEN_TRIGGER = engine::Animator::StringToHash("Force Open");
    static constexpr int32_t CHEST_WINDOW_POPUP_HASH = Save::StringHash("Chest Window Popup");
    static constexpr int32_t CHEST_IN_PROGRESS_HASH = Save::StringHash("Chest In Progress");
    static constexpr float kSlideDuration = 0.3f;        // real seconds, in and out
    static constexpr float kMusicFadeDuration = 0.3f;    // real seconds, down and back
    static constexpr float kLineStartDelay = 0.95f;      // real seconds from opening to the reels' growth
    static constexpr float kCounterDelay = 0.8f;         // real seconds from opening to the counter's start
    static constexpr float kTakeFadeDuration = 0.3f;     // real seconds
    static constexpr float kChestSoundFadeDuration = 0.2f;
    static constexpr int kTiers = 3;

    // Authored.
    engine::Ref<engine::ui::RectTransform> windowRect;
    engine::Ref<engine::Animator> chestAnimator;
    engine::Ref<ChestCoinsParticleBehavior> coinsParticle;
    engine::Ref<ScalingLabelBehavior> coinsLabel;
    engine::Vector2 openedPosition{0, 0};
    engine::Vector2 closedPosition{0, -1900};
    std::vector<engine::Ref<ChestLineBehavior>> lines;  // at least as many as a chest grants (5)
    float lineSpacing = 184;  // canvas units between the centres of the reels in use
    engine::Ref<engine::ui::Button> backgroundButton;
    engine::Ref<engine::ui::Button> takeButton;
    engine::Ref<engine::ui::CanvasGroup> takeButtonCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> windowCanvasGroup;  // takes presses and keys while open
    // Gold Reward
    int baseRewardAmount = 100;
    int tierRewardAmount = 50;    // per tier
    int randomRewardAmount = 50;  // exclusive bound of the random addition
    // Timings
    float linesAnimationDuration = 5;  // seconds the first reel scrolls
    float abilityAppearDelay = 0.5f;   // each further reel scrolls this much longer
    // Reel colours and stop-sound pitches by reel index, for tiers 0, 1 and 2.
    std::vector<engine::Color> colorsTier1, colorsTier2, colorsTier3;
    std::vector<float> pitchTier1, pitchTier2, pitchTier3;

    // `abilities` scroll on the reels; `selectedAbilities` are the granted ones, one per reel.
    void OpenWindow(int tierId, const std::vector<const Abilities::AbilityData*>& abilities,
                    const std::vector<const Abilities::AbilityData*>& selectedAbilities);
    void CloseWindow();
    // The background's tap (and Escape, or the gamepad's B): straight to the end of the spin.
    void Skip();

    // The gold of a chest of that tier on that stage (its index from 0) with that random addition.
    int Reward(int stageId, int tierId, int randomAddition) const;

    // From opening until the counter has finished or was skipped.
    bool IsAnimationPlaying() const { return isAnimationPlaying_; }
    // Opened and not yet taken: what the state dump lists and the autoplayer acts on.
    bool IsOpen() const { return state_ == State::Open; }
    // Hidden, the game resumed.
    bool IsHidden() const { return state_ == State::Hidden; }
    int coinsReward() const { return coinsReward_; }
    int counter() const { return counter_; }
    bool chestSoundPlaying() const;

    void Awake() override;
    void Start() override;

private:
    enum class State { Hidden, Open, Closing };

    engine::Coroutine CountCoins(int reward, float duration);
    void FinishCounter();
    void Take();
    void ShowTakeButton(float alpha, bool interactable);
    void LowerMusic();
    void RestoreMusic();
    engine::Color ColorOf(int tierId, size_t line) const;
    float PitchOf(int tierId, size_t line) const;

    std::array<const std::vector<engine::Color>*, kTiers> colorTiers{};
    std::array<const std::vector<float>*, kTiers> pitchTiers{};
    engine::CoroutineHandle coinsCoroutine;
    Easing::IEasingCoroutine takeButtonCoroutine;
    Easing::IEasingCoroutine slideCoroutine;
    Easing::IEasingCoroutine musicCoroutine;
    Easing::IEasingCoroutine chestSoundFade;
    bool musicRestoring_ = false;
    bool isAnimationPlaying_ = false;
    int coinsReward_ = 0;
    int counter_ = 0;
    float cacheMusicVolume = 1;
    engine::Ref<engine::AudioSource> chestSound;
    const engine::AudioClip* chestSoundClip_ = nullptr;  // what chestSound played for this opening
    std::shared_ptr<StageSave> stageSave;
    std::vector<engine::Subscription> clicks_;
    State state_ = State::Hidden;
};

// Lays the window out on a canvas of its own in front of the run's screen (its root gets the
// behaviour), hidden.
ChestWindowBehavior& BuildChestWindow(int sortingOrder);

}  // namespace Halcyon::UI::Chest
