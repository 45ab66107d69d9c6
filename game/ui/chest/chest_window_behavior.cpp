/*
 * Runs the chest window from opening to payment, and builds its layout in code. OpenWindow freezes
 * the game, slides the window in, launches the reels and starts the CountCoins coroutine; the spin
 * ends when that coroutine runs out or Skip cuts it short, and both go through FinishCounter. The
 * flag cleared there lets Take deposit the gold and call CloseWindow, whose slide-out ends by
 * releasing the freeze. state_ and isAnimationPlaying_ together decide which input counts. The
 * slide and music handles are stopped before reuse, since a chest may open while the last one is
 * still leaving.
 */
#include "game/ui/chest/chest_window_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/ability_data.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/ui/chest/chest_ability_behavior.h"
#include "game/ui/chest/chest_coins_particle_behavior.h"
#include "game/ui/chest/chest_line_behavior.h"
#include "game/ui/chest/chest_picture.h"
#include "game/ui/common/game_freeze.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/ui_kit.h"
#include "game/ui/windows/key_navigation.h"

namespace Halcyon::UI::Chest {

using Easing::EasingExtensions::DoAlpha;
using Easing::EasingExtensions::DoAnchorPosition;
using Easing::EasingExtensions::DoVolume;
using Easing::EasingExtensions::StopIfExists;

engine::Ref<ChestWindowBehavior> ChestWindowBehavior::instance;

void ChestWindowBehavior::Awake() {
    instance = this;
    if (takeButton) clicks_.push_back(takeButton->onClick.Subscribe([this] { Take(); }));
    if (backgroundButton) clicks_.push_back(backgroundButton->onClick.Subscribe([this] { Skip(); }));
    // Pointers to the members, not copies, so lists filled in after Awake are still seen.
    colorTiers = {&colorsTier1, &colorsTier2, &colorsTier3};
    pitchTiers = {&pitchTier1, &pitchTier2, &pitchTier3};
    // Without a save manager stageSave stays null, and OpenWindow then reckons with stage 0.
    if (Save::SaveManager::instance) stageSave = Save::SaveManager::instance->GetSave(Save::Keys::Stage);
}

void ChestWindowBehavior::Start() {
    if (takeButton) takeButton->SetInteractable(false);
}

int ChestWindowBehavior::Reward(int stageId, int tierId, int randomAddition) const {
    // Each stage adds half of the first stage's reward: stage 1, tier 0 and an addition of 25 give
    // 1.5 x 125 = 187.5, floored to 187.
    double stageFactor = stageId * 0.5 + 1;
    return int(std::floor(stageFactor * (baseRewardAmount + tierId * tierRewardAmount + randomAddition)));
}

// tierId must already be 0 to 2, which OpenWindow sees to. A reel past the end of the list takes
// its last colour. The test for an empty list comes first because size() - 1 would wrap around.
engine::Color ChestWindowBehavior::ColorOf(int tierId, size_t line) const {
    const std::vector<engine::Color>& colors = *colorTiers[size_t(tierId)];
    return colors.empty() ? engine::Color::white() : colors[std::min(line, colors.size() - 1)];
}

// Follows the same rule as ColorOf: a fourth reel in a tier with three pitches repeats the third,
// and an empty list gives the normal pitch of 1.
float ChestWindowBehavior::PitchOf(int tierId, size_t line) const {
    const std::vector<float>& pitches = *pitchTiers[size_t(tierId)];
    return pitches.empty() ? 1 : pitches[std::min(line, pitches.size() - 1)];
}

void ChestWindowBehavior::OpenWindow(int tierId, const std::vector<const Abilities::AbilityData*>& abilities,
                                     const std::vector<const Abilities::AbilityData*>& selectedAbilities) {
    if (tierId < 0 || tierId >= kTiers) {
        engine::Log::Error("Chest window: tier " + std::to_string(tierId) + " is not 0, 1 or 2; shown as tier 0");
        tierId = 0;
    }
    // Only reported: the loop below stops at the reels there are, while the gold is still counted
    // and paid.
    if (selectedAbilities.size() > lines.size())
        engine::Log::Error("Chest window: " + std::to_string(selectedAbilities.size()) + " abilities granted but " +
                           std::to_string(lines.size()) + " reels to show them; the first ones are shown");
    state_ = State::Open;
    // The hold is taken in this window's name and given back at the end of CloseWindow's slide, so
    // both must pass the same object.
    GameFreeze::Hold(*this);
    LowerMusic();

    if (backgroundButton) backgroundButton->gameObject().SetActive(true);
    if (windowCanvasGroup) windowCanvasGroup->SetInteractable(true);
    if (windowRect) {
        windowRect->gameObject().SetActive(true);
        windowRect->SetAnchoredPosition(closedPosition);
        // A slide-out left from the last chest would otherwise finish during this opening, hide
        // the window and release the freeze.
        StopIfExists(slideCoroutine);
        // The handle is tested when the slide ends, in case the window has been destroyed by then.
        engine::Ref<ChestWindowBehavior> self(this);
        slideCoroutine = DoAnchorPosition(*windowRect, openedPosition, kSlideDuration)
                             .SetEasing(Easing::EasingType::SineOut)
                             .SetUnscaledTime(true)
                             .SetOnFinish([self] {
                                 if (self && self->chestAnimator) self->chestAnimator->SetTrigger(OPEN_TRIGGER);
                             });
    }
    if (chestAnimator) chestAnimator->Rebind();  // every chest comes shut

    size_t shown = std::min(selectedAbilities.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        ChestLineBehavior* line = lines[i].get();
        if (!line) continue;
        if (i >= shown || !selectedAbilities[i]) {
            line->gameObject().SetActive(false);
            continue;
        }
        // The reels in use stand centred, in order.
        auto* rect = line->gameObject().GetComponent<engine::ui::RectTransform>();
        // Three reels stand at -184, 0 and 184, two at -92 and 92. The division is safe from shown
        // being 0, since this point needs i < shown.
        rect->SetAnchoredPosition({(float(i) - float(shown - 1) / 2) * lineSpacing, rect->anchoredPosition().y});
        // With the default timings five reels stop 5, 5.5, 6, 6.5 and 7 s after the launch.
        line->Launch(abilities, *selectedAbilities[i], linesAnimationDuration + abilityAppearDelay * float(i),
                     kLineStartDelay, ColorOf(tierId, i), PitchOf(tierId, i));
    }

    int stageId = stageSave ? stageSave->SelectedStageId() : 0;
    int randomAddition = randomRewardAmount > 0 ? engine::Random::loot().Range(0, randomRewardAmount) : 0;
    coinsReward_ = Reward(stageId, tierId, randomAddition);
    // Together with the 0.8 s wait in CountCoins, this ends the count about 0.3 s after the last
    // reel stops. For five abilities it is 5 + 0.5 x 3 = 6.5 s, so the count ends at 7.3 s and the
    // last reel at 7 s.
    float duration = linesAnimationDuration + abilityAppearDelay * (float(selectedAbilities.size()) - 2);
    // A count still running would go on writing counter_ and the label alongside the new one.
    if (coinsCoroutine) StopCoroutine(coinsCoroutine);
    coinsCoroutine = StartCoroutine(CountCoins(coinsReward_, duration));

    // Can follow the start of the coroutine, because CountCoins waits kCounterDelay before it gets
    // to FinishCounter, which clears the flag.
    isAnimationPlaying_ = true;
    ShowTakeButton(0, false);
    // A fade left from the last chest would raise the button again and enable it during this spin.
    StopIfExists(takeButtonCoroutine);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(CHEST_WINDOW_POPUP_HASH);
}

// Rolls the counter on real time, then hands over to the take button. Skip may stop it at either
// kind of wait, so whatever has to hold at the end is set in FinishCounter rather than only here.
engine::Coroutine ChestWindowBehavior::CountCoins(int reward, float duration) {
    counter_ = 0;
    if (coinsLabel) coinsLabel->SetAmount(0);
    if (coinsParticle) coinsParticle->Show();
    co_await engine::WaitRealSeconds(kCounterDelay);
    // Forgets the last chest's sound, so chestSoundPlaying stays false if no new one can be
    // played.
    chestSound = nullptr;
    chestSoundClip_ = nullptr;
    if (Audio::AudioManager::instance) chestSound = Audio::AudioManager::instance->PlaySound(CHEST_IN_PROGRESS_HASH);
    if (chestSound) chestSoundClip_ = chestSound->clip().get();
    if (coinsParticle) coinsParticle->PlayParticle();
    double t = 0;
    // A duration of 0 or less passes straight to FinishCounter, so the division inside never meets
    // a zero.
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::unscaledDeltaTime();
        // Rounding up makes the count move from the first frame, and the cap absorbs the last
        // frame's overshoot. With 200 gold over 5 s, t = 0.01 shows 1, while t = 5.02 would give
        // 201 and shows 200.
        counter_ = std::min(reward, int(std::ceil(t / duration * reward)));
        if (coinsLabel) coinsLabel->SetAmount(counter_);
    }
    FinishCounter();
    engine::Ref<ChestWindowBehavior> self(this);
    // The button answers only once the fade has ended. Until then Skip does nothing either, as
    // FinishCounter has already cleared isAnimationPlaying_.
    if (takeButtonCanvasGroup)
        takeButtonCoroutine = DoAlpha(*takeButtonCanvasGroup, 1, kTakeFadeDuration).SetUnscaledTime(true).SetOnFinish([self] {
            if (self) self->ShowTakeButton(1, true);
        });
    else
        ShowTakeButton(1, true);
}

// The counter at the full reward and the spill over; the take button comes up, faded in or not.
void ChestWindowBehavior::FinishCounter() {
    // Reads the member, not CountCoins's parameter, because Skip comes here without a running
    // count.
    counter_ = coinsReward_;
    if (coinsLabel) coinsLabel->SetAmount(counter_);
    if (coinsParticle) coinsParticle->StopParticle();
    // From here on Skip is refused and Take is allowed.
    isAnimationPlaying_ = false;
    ShowTakeButton(0, false);
}

void ChestWindowBehavior::ShowTakeButton(float alpha, bool interactable) {
    if (takeButton) takeButton->SetInteractable(interactable);
    if (!takeButtonCanvasGroup) return;
    takeButtonCanvasGroup->SetAlpha(alpha);
    takeButtonCanvasGroup->SetBlocksRaycasts(interactable);  // a hidden button leaves the tap to the skip
}

// The clip is compared as well as the playing state, because the source may have been handed to
// another sound. chestSoundClip_ is only compared, never followed, so it need not keep the clip
// alive.
bool ChestWindowBehavior::chestSoundPlaying() const {
    return chestSound && chestSound->isPlaying() && chestSound->clip().get() == chestSoundClip_;
}

void ChestWindowBehavior::Skip() {
    if (!isAnimationPlaying_ || state_ != State::Open) return;
    // Stopped before FinishCounter, or the next frame of the count would put the counter back and
    // later start the button's fade.
    if (coinsCoroutine) StopCoroutine(coinsCoroutine);
    coinsCoroutine = {};
    FinishCounter();
    // Works from "Closed" too, when the tap comes while the window is still sliding in.
    if (chestAnimator) chestAnimator->SetTrigger(FORCE_OPEN_TRIGGER);
    // Inactive reels have no granted ability this time and nothing to finish.
    for (const engine::Ref<ChestLineBehavior>& line : lines)
        if (line && line->gameObject().activeSelf()) line->ForceFinish();
    StopIfExists(takeButtonCoroutine);
    ShowTakeButton(1, true);
    // Only this opening's spin: its pooled source may be playing another sound by now.
    if (chestSoundPlaying()) {
        // The fade keeps a handle of its own, since chestSound is reassigned by the next opening.
        engine::Ref<engine::AudioSource> sound = chestSound;
        StopIfExists(chestSoundFade);
        chestSoundFade = DoVolume(*chestSound, 0, kChestSoundFadeDuration).SetUnscaledTime(true).SetOnFinish([sound] {
            if (sound) sound->Stop();
        });
    }
}

void ChestWindowBehavior::Take() {
    if (state_ != State::Open || isAnimationPlaying_) return;
    state_ = State::Closing;  // pays once, however often it is pressed on the way out
    if (takeButton) takeButton->SetInteractable(false);
    if (GameController::instance) GameController::TempGold().Deposit(coinsReward_);
    CloseWindow();
}

// Pays nothing itself; the deposit is made in Take. The game stays frozen until the slide-out is
// over, when finish releases it.
void ChestWindowBehavior::CloseWindow() {
    state_ = State::Closing;
    // Stops presses and keys on the window while it slides away; OpenWindow turns them on again.
    if (windowCanvasGroup) windowCanvasGroup->SetInteractable(false);
    RestoreMusic();
    auto finish = [self = engine::Ref<ChestWindowBehavior>(this)] {
        if (!self) return;
        GameFreeze::Release(*self);
        if (self->backgroundButton) self->backgroundButton->gameObject().SetActive(false);
        if (self->coinsParticle) self->coinsParticle->Hide();
        if (self->windowRect) self->windowRect->gameObject().SetActive(false);
        self->state_ = State::Hidden;
    };
    StopIfExists(slideCoroutine);
    // With no window to slide, the clean-up runs at once, so the freeze is still released.
    if (!windowRect) return finish();
    slideCoroutine = DoAnchorPosition(*windowRect, closedPosition, kSlideDuration)
                         .SetEasing(Easing::EasingType::SineIn)
                         .SetUnscaledTime(true)
                         .SetOnFinish(std::move(finish));
}

// Down to silence on opening, keeping the volume to come back to; a chest opened while the last
// one's music was still coming back keeps the volume from before that one.
void ChestWindowBehavior::LowerMusic() {
    engine::AudioSource* music = GameController::instance ? GameController::Music() : nullptr;
    // Must be read before the lines below stop the fade and clear the flag.
    bool comingBack = musicRestoring_ && musicCoroutine.IsActive();
    StopIfExists(musicCoroutine);
    musicRestoring_ = false;
    if (!music) return;
    // If the volume is 0.8 and a new chest opens when the fade back has reached 0.3, caching again
    // would leave the music at 0.3 for good.
    if (!comingBack) cacheMusicVolume = music->volume();
    musicCoroutine = DoVolume(*music, 0, kMusicFadeDuration).SetUnscaledTime(true);
}

void ChestWindowBehavior::RestoreMusic() {
    engine::AudioSource* music = GameController::instance ? GameController::Music() : nullptr;
    StopIfExists(musicCoroutine);
    if (!music) return;
    // Marks this fade as the way back, so LowerMusic can tell it from a fade down.
    musicRestoring_ = true;
    musicCoroutine = DoVolume(*music, cacheMusicVolume, kMusicFadeDuration).SetUnscaledTime(true);
}

// ---------------------------------------------------------------------------------------------
// Layout, reference pixels of the 1080x1920 canvas.

namespace {

using engine::Vector2;
using engine::ui::RectTransform;

constexpr Vector2 kWindowSize = {1000, 1560};
constexpr int kLines = 5;
// Five reels take 4 x 184 + 170 = 906 units, inside the window's 1000, with 14 between neighbours.
constexpr float kLineStep = 184;                 // between the centres of neighbouring reels
constexpr Vector2 kLineSize = {170, 560};
constexpr float kLinesY = -90;
constexpr float kIconSize = 128;
constexpr int kCoins = 36;
constexpr engine::Color kBackdrop = {0.02f, 0.03f, 0.07f, 0.78f};

engine::Color Hex(uint32_t rgba) { return engine::Color::FromHex(rgba); }

// One scrolling icon.
engine::Prefab ReelIconTemplate() {
    return engine::Prefab("chestReelIcon", [](engine::GameObject& root) {
        RectTransform::Require(root).SetSizeDelta({kIconSize, kIconSize});
        root.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    });
}

ChestAbilityBehavior& Preview(RectTransform& parent) {
    RectTransform& root = Rect("abilityPreview", parent, {0, 0}, {kLineSize.x, 360});
    auto& preview = root.gameObject().AddComponent<ChestAbilityBehavior>();
    preview.abilityIcon = &AddImage(Rect("icon", root, {0, 40}, {150, 150}), "white_square");
    preview.abilityIcon->SetRaycastTarget(false);
    // 180 wide, a little more than the reel but still under the 184 step, so neighbouring titles
    // do not overlap.
    engine::ui::Text& title = Label("title", root, "", 32, {0, -110}, {kLineSize.x + 10, 96});
    title.SetOutline(4, Palette::kInk);
    title.SetRaycastTarget(false);
    preview.abilityDescription = &title;
    root.gameObject().SetActive(false);
    return preview;
}

// A reel: its tinted, clipping well with the marks where icons enter and leave, then the spark
// and the granted ability over it, unclipped.
ChestLineBehavior& Line(RectTransform& parent, int index) {
    RectTransform& root = Rect("line" + std::to_string(index), parent, {0, kLinesY}, kLineSize);
    RectTransform& reel = Rect("reel", root, {0, 0}, kLineSize);
    AddImage(reel, "chest_reel").SetRaycastTarget(false);
    reel.gameObject().AddComponent<engine::ui::RectMask2D>();
    auto& line = root.gameObject().AddComponent<ChestLineBehavior>();
    line.lineRect = &reel;
    line.lineImage = reel.GetComponent<engine::ui::Image>();
    // Half an icon beyond the well's edge: the centre is at 280 + 64 = 344, so the icon starts
    // just out of sight, and the end mark mirrors it. The 688 units between them hold at most five
    // icons at the default spacing of 150, within the reel's pool of 10.
    line.lineStartPosition = &Rect("start", reel, {0, kLineSize.y / 2 + kIconSize / 2}, {10, 10});
    line.lineEndPositon = &Rect("end", reel, {0, -kLineSize.y / 2 - kIconSize / 2}, {10, 10});
    line.abilityImageTemplate = ReelIconTemplate();
    RectTransform& spark = Rect("spark", root, {0, 40}, {300, 300});
    AddImage(spark, "chest_spark").SetRaycastTarget(false);
    spark.gameObject().SetActive(false);
    line.sparkObject = &spark.gameObject();
    line.abilityPreview = &Preview(root);
    return line;
}

ScalingLabelBehavior& CoinsLabel(RectTransform& parent) {
    RectTransform& root = Rect("coinsLabel", parent, {0, -450}, {10, 110});
    engine::ui::Image& icon = AddImage(Rect("icon", root, {-60, 0}, {96, 96}), "coin");
    icon.SetRaycastTarget(false);
    engine::ui::Text& label = Label("label", root, "0", 96, {140, 0}, {240, 110}, Palette::kGold);
    label.SetOutline(7, Palette::kInk);
    label.SetWrapping(false);
    label.SetRaycastTarget(false);
    label.SetRendering(engine::ui::TextRendering::Glyphs);  // it counts up every frame
    auto& counter = root.gameObject().AddComponent<ScalingLabelBehavior>();
    counter.icon = &icon;
    counter.label = &label;
    counter.aligment = AligmentType::Center;
    return counter;
}

// The coin images are made here once and start inactive, as does their root.
ChestCoinsParticleBehavior& Coins(RectTransform& parent, Vector2 at) {
    RectTransform& root = Rect("coinsParticle", parent, at, {10, 10});
    auto& particles = root.gameObject().AddComponent<UICoinParticles>();
    for (int i = 0; i < kCoins; ++i) {
        RectTransform& coin = Rect("coin", root, {0, 0}, {72, 72});
        engine::ui::Image& image = AddImage(coin, "coin");
        image.SetRaycastTarget(false);
        coin.gameObject().SetActive(false);
        particles.coins.push_back(&image);
    }
    auto& behavior = root.gameObject().AddComponent<ChestCoinsParticleBehavior>();
    behavior.particle = &particles;
    root.gameObject().SetActive(false);
    return behavior;
}

// The screen above the banner's strip, behind the window, whose parts let taps through: a tap
// anywhere but on the take button skips.
engine::ui::Button& Background(RectTransform& root) {
    RectTransform& rect = FullRect("chestBackground", root);
    rect.SetOffsetMin({0, kAdBannerHeight});
    AddImage(rect, "white_square", kBackdrop);
    auto& button = rect.gameObject().AddComponent<engine::ui::Button>();
    // White in each state given, so a press does not tint the whole backdrop.
    button.SetColors({.normal = engine::Color::white(), .pressed = engine::Color::white(), .disabled = engine::Color::white()});
    rect.gameObject().SetActive(false);
    return button;
}

void AuthorTiers(ChestWindowBehavior& window) {
    // Tier colours climb from sky blue through violet to gold, reel by reel.
    window.colorsTier1 = {Hex(0x4FA3E8FF)};
    // One entry per reel, in the order of the window's lines; a tier granting more than it lists
    // repeats the last.
    window.colorsTier2 = {Hex(0x7D6BE0FF), Hex(0x9A62D8FF), Hex(0xB65ACFFF)};
    window.colorsTier3 = {Hex(0xE0A23AFF), Hex(0xE8B13CFF), Hex(0xF0C03FFF), Hex(0xF5CF4AFF), Hex(0xFADE5AFF)};
    // Each stop a step up a major scale, so a long chest ends on its highest note.
    window.pitchTier1 = {1.0f};
    window.pitchTier2 = {1.0f, 1.125f, 1.26f};
    window.pitchTier3 = {1.0f, 1.125f, 1.26f, 1.335f, 1.5f};
}

}  // namespace

ChestWindowBehavior& BuildChestWindow(int sortingOrder) {
    RectTransform& root = ScreenCanvas("ChestWindowCanvas", sortingOrder);
    engine::ui::Button& background = Background(root);
    RectTransform& window = Rect("chestWindow", root, {0, 0}, kWindowSize);
    AddImage(window, "panel").SetRaycastTarget(false);
    engine::ui::Text& title = Label("title", window, "TREASURE!", 96, {0, kWindowSize.y / 2 - 85}, {900, 130}, Palette::kGold);
    title.SetOutline(8, Palette::kInk);
    title.SetRaycastTarget(false);

    // On the canvas root, not on the window, because the window is switched off when hidden while
    // this behaviour must stay able to open it and run its coroutines.
    auto& behavior = root.gameObject().AddComponent<ChestWindowBehavior>();
    behavior.backgroundButton = &background;
    behavior.windowRect = &window;
    behavior.chestAnimator = &BuildChestPicture(window, {0, 390});
    // The order here is the reel index that placing, colours, pitches and stop times go by.
    for (int i = 0; i < kLines; ++i) behavior.lines.push_back(&Line(window, i));
    behavior.lineSpacing = kLineStep;
    behavior.coinsLabel = &CoinsLabel(window);
    engine::ui::Button& take = TextButton("takeButton", window, "TAKE", {0, -620}, {600, 160});
    behavior.takeButton = &take;
    behavior.takeButtonCanvasGroup = &take.gameObject().AddComponent<engine::ui::CanvasGroup>();
    behavior.takeButtonCanvasGroup->SetAlpha(0);
    behavior.coinsParticle = &Coins(window, {0, 330});
    // The group covers the window but not the background, its sibling. After closing begins, a tap
    // there still arrives and is turned away by Skip's own state test.
    behavior.windowCanvasGroup = &window.gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& keys = window.gameObject().AddComponent<KeyNavigation>();
    keys.buttons = {behavior.takeButton};
    keys.group = behavior.windowCanvasGroup;
    keys.canvas = root.GetComponent<engine::ui::Canvas>();
    keys.onCancel = [handle = engine::Ref<ChestWindowBehavior>(&behavior)] {
        if (handle) handle->Skip();
    };
    behavior.openedPosition = {0, 0};
    // Puts the centre at -(1920 + 1560) / 2 = -1740, so the window's top edge, 780 higher, lies at
    // -960, exactly the bottom of the canvas.
    behavior.closedPosition = {0, -(1920 + kWindowSize.y) / 2};
    window.SetAnchoredPosition(behavior.openedPosition);  // laid out where it shows; opening starts it below
    AuthorTiers(behavior);
    window.gameObject().SetActive(false);
    return behavior;
}

}  // namespace Halcyon::UI::Chest
