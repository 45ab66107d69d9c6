#include "game/ui/hud/game_screen_behavior.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/currency_screen_indicator.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/ui/abilities/abilities_indicators_list_behavior.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/flow/experience_ui.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/flow/stage_save.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/settings/game_settings.h"
#include "game/ui/hud/background_tint_ui.h"
#include "game/ui/hud/bossfight_healthbar_behavior.h"
#include "game/ui/hud/safe_area_behavior.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/hud/ui_timer.h"
#include "game/ui/ui_kit.h"
#include "game/ui/windows/pause_window_behavior.h"
#include "game/world/joystick_behavior.h"

namespace Halcyon::UI {

using engine::Vector2;
using engine::ui::RectTransform;
using Easing::EasingExtensions::DoAlpha;
using Easing::EasingExtensions::StopIfExists;

void GameScreenBehavior::Awake() {
    canvas_ = gameObject().GetComponent<engine::ui::Canvas>();
    if (pauseButton) subscriptions_.push_back(pauseButton->onClick.Subscribe([this] { PauseButtonClick(); }));
    if (abilitiesPanel) subscriptions_.push_back(abilitiesPanel->onPanelStartedClosing.Subscribe([this] {
        listsDelay_.Stop();
        for (auto& list : abilitiesLists)
            if (list) list->Hide();
        if (blackgroundTint) blackgroundTint->Hide();
    }));
    if (!pauseWindow) return;
    subscriptions_.push_back(pauseWindow->OnStartedClosing.Subscribe([this] {
        if (blackgroundTint) blackgroundTint->Hide();
    }));
    subscriptions_.push_back(pauseWindow->OnClosed.Subscribe([this] {
        if (joystick) joystick->Enable();
    }));
}

void GameScreenBehavior::PauseButtonClick() {
    if (!pauseWindow || pauseWindow->IsOpen()) return;
    if (joystick) joystick->Disable();
    if (blackgroundTint) blackgroundTint->Show();
    pauseWindow->Open();
}

void GameScreenBehavior::ShowAbilitiesPanel(bool isLevelUp) {
    listsDelay_.Stop();
    listsDelay_ = Easing::EasingManager::DoAfter(kAbilitiesListsDelay, [this] {
        for (auto& list : abilitiesLists) {
            if (!list) continue;
            list->Show();
            list->Refresh();
        }
    }, true);
    if (blackgroundTint) blackgroundTint->Show();
    if (abilitiesPanel) abilitiesPanel->Show(isLevelUp);
}

// The keys' way to the pause button: only while the run is on screen and not frozen by a window.
void GameScreenBehavior::Update() {
    bool focusLost = std::exchange(focusLost_, false);
    if (focusLost || engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
        engine::Input::GetGamepadButtonDown(engine::GamepadButton::Start))
        PressPauseIfPlaying();
}

// A player who looks away comes back to a paused run, unless the settings say the run plays on.
// It pauses in the next frame, so a process that loses focus as it quits (the quit save's path)
// ends as it stood.
void GameScreenBehavior::OnApplicationFocus(bool hasFocus) { focusLost_ = !hasFocus && Settings::PauseOnFocusLoss(); }

void GameScreenBehavior::PressPauseIfPlaying() {
    if (!pauseButton || !canvas_ || !canvas_->enabled() || engine::Time::timeScale() == 0) return;
    if (pauseButton->gameObject().activeInHierarchy() && pauseButton->IsInteractable()) pauseButton->onClick.Invoke();
}
engine::ui::Canvas* GameScreenBehavior::canvas() const { return canvas_.get(); }

void GameScreenBehavior::Show(std::function<void()> onFinish) { SetCanvasEnabled(true, onFinish); }
void GameScreenBehavior::Hide(std::function<void()> onFinish) { SetCanvasEnabled(false, onFinish); }

void GameScreenBehavior::SetCanvasEnabled(bool enabled, const std::function<void()>& onFinish) {
    if (canvas_) canvas_->SetEnabled(enabled);
    if (onFinish) onFinish();
}

void GameScreenBehavior::ShowBossfightWarning() {
    if (!bossfightWarning) return;
    StopIfExists(warningFade_);
    bossfightWarning->gameObject().SetActive(true);
    bossfightWarning->SetAlpha(0);
    warningFade_ = DoAlpha(*bossfightWarning, 1, kFadeDuration);
}

void GameScreenBehavior::HideBossFightWarning() {
    if (bossfightWarning) {
        StopIfExists(warningFade_);
        engine::Ref<engine::ui::CanvasGroup> warning = bossfightWarning;
        warningFade_ = DoAlpha(*bossfightWarning, 0, kFadeDuration).SetOnFinish([warning] {
            if (warning) warning->gameObject().SetActive(false);
        });
    }
    if (topUI) {
        StopIfExists(topFade_);
        topFade_ = DoAlpha(*topUI, 0, kFadeDuration);
    }
}

void GameScreenBehavior::ShowBossHealthBar(const Bossfight::BossfightData& data) {
    if (!bossfightHealthbar) return;
    bossfightHealthbar->Init(data);
    bossfightHealthbar->Show();
}

void GameScreenBehavior::HideBossHealthbar() {
    if (bossfightHealthbar) bossfightHealthbar->Hide();
    if (topUI) {
        StopIfExists(topFade_);
        topFade_ = DoAlpha(*topUI, 1, kFadeDuration);
    }
}

void GameScreenBehavior::LinkBossToHealthbar(Enemy::EnemyBehavior& boss) {
    if (bossfightHealthbar) bossfightHealthbar->SetBoss(boss);
}

// ---------------------------------------------------------------------------------------------
// Layout, in reference units of the 1080x1920 canvas, measured down from the top edge.

namespace {

namespace Look {
constexpr float kMargin = 40;                 // from the screen's side edges
constexpr float kBarTop = 24, kBarHeight = 52;  // the experience bar, full width
constexpr float kRowY = -150;                 // the clock's and the pause button's centre line
constexpr float kPauseSize = 124;
constexpr float kShadeHeight = 300;           // the shade behind the bar, fading out downwards
constexpr float kCounterY = -140, kCounterStep = 76;
constexpr float kCounterIcon = 62, kCounterGap = 14, kCounterFont = 54;
constexpr float kClockFont = 84;
constexpr float kAbilityRowY = -330, kAbilityRowStep = 96, kAbilityRowHeight = 84;
constexpr engine::Color kExperience = engine::Color::FromHex(0x4FC3F7FF);
constexpr engine::Color kBossHealth = engine::Color::FromHex(0xE0453AFF);
constexpr engine::Color kWarningStrip = {0.30f, 0.03f, 0.06f, 0.78f};
constexpr engine::Color kWarningText = engine::Color::FromHex(0xFF5A4AFF);
constexpr engine::Color kTint = {0, 0, 0, 0};
constexpr float kTintAlpha = 0.6f, kTintDuration = 0.25f;
// A right inset wider than any canvas: an empty bar until its owner sets its progress.
constexpr float kEmptyBarInset = 100000;
}  // namespace Look

// The part of the canvas clear of notches, which the elements along the top edge hang from.
RectTransform& SafeArea(const std::string& name, RectTransform& canvas) {
    RectTransform& area = FullRect(name, canvas);
    area.gameObject().AddComponent<SafeAreaBehavior>();
    return area;
}

// A rectangle spanning the parent's width at the top, `top` below the top edge.
RectTransform& TopStrip(const std::string& name, RectTransform& parent, float top, float height, float sideMargin) {
    RectTransform& r = engine::ui::CreateUiObject(name, &parent);
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({-2 * sideMargin, height});
    r.SetAnchoredPosition({0, -top});
    return r;
}

engine::ui::CanvasGroup& Group(RectTransform& rect, float alpha = 1) {
    auto& group = rect.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(alpha);
    return group;
}

engine::ui::Text& OutlinedLabel(const std::string& name, RectTransform& parent, const std::string& text, float size,
                                Vector2 position, Vector2 box, engine::Color color = engine::Color::white(),
                                engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) {
    engine::ui::Text& label = Label(name, parent, text, size, position, box, color, alignment);
    label.SetWrapping(false);
    label.SetOutline(std::max(4.0f, size * 0.08f), Palette::kInk);  // small labels keep a readable edge
    return label;
}

// A bar frame with a fill uncovered from the left by its mask's right inset; returns the mask.
engine::ui::RectMask2D& Bar(RectTransform& frame, engine::Color fillColor) {
    AddImage(frame, "hud_bar").SetRaycastTarget(false);
    RectTransform& mask = FullRect("rectMask", frame);
    mask.SetOffsetMin({6, 6});
    mask.SetOffsetMax({-6, -6});
    auto& clip = mask.gameObject().AddComponent<engine::ui::RectMask2D>();
    clip.SetPadding({.right = Look::kEmptyBarInset});
    AddImage(FullRect("fill", mask), "hud_bar_fill", fillColor).SetRaycastTarget(false);
    return clip;
}

// Driven by the experience manager: the mask's inset and "LVL n" on the label.
ExperienceUI& ExperienceBar(RectTransform& top) {
    RectTransform& bar = TopStrip("experienceBar", top, Look::kBarTop, Look::kBarHeight, Look::kMargin - 16);
    auto& ui = bar.gameObject().AddComponent<ExperienceUI>();
    ui.canvasGroup = &Group(bar);
    ui.rectMask = &Bar(bar, Look::kExperience);
    ui.levelText = &OutlinedLabel("levelText", bar, "", 34, {-80, 2}, {150, Look::kBarHeight});
    ui.levelText->GetComponent<RectTransform>()->SetAnchors({1, 0.5f}, {1, 0.5f});
    return ui;
}

UITimer& Clock(RectTransform& top) {
    engine::ui::Text& text = OutlinedLabel("timer", top, UITimer::Format(0), Look::kClockFont, {0, Look::kRowY},
                                           {360, 110});
    text.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    text.SetRendering(engine::ui::TextRendering::Glyphs);  // a new text every second
    auto& timer = text.gameObject().AddComponent<UITimer>();
    timer.timerText = &text;
    return timer;
}

// An icon and a number from the left edge; the label starts one gap after the icon.
template <class Counter>
Counter& CounterRow(const std::string& name, RectTransform& top, float y, const std::string& icon,
                    engine::Color color) {
    RectTransform& root = Rect(name, top, {Look::kMargin, y}, {10, 90}, {0, 1});
    constexpr float kLabelWidth = 200;
    engine::ui::Image& image = AddImage(Rect("icon", root, {Look::kCounterIcon / 2, 0},
                                             {Look::kCounterIcon, Look::kCounterIcon}), icon);
    image.SetRaycastTarget(false);
    engine::ui::Text& label =
        OutlinedLabel("label", root, "0", Look::kCounterFont,
                      {Look::kCounterIcon + Look::kCounterGap + kLabelWidth / 2, 2}, {kLabelWidth, 80}, color,
                      engine::ui::TextAnchor::MiddleLeft);  // starts after the icon before the first layout
    label.SetRendering(engine::ui::TextRendering::Glyphs);  // counts change many times a second
    auto& counter = root.gameObject().AddComponent<Counter>();
    counter.icon = &image;
    counter.label = &label;
    counter.aligment = AligmentType::Left;
    return counter;
}

void StageTitle(RectTransform& top, const StageData& stage) {
    engine::ui::Text& label = OutlinedLabel("stageLabel", top, stage.DisplayName(), 36, {0, Look::kRowY - 78},
                                            {900, 50}, Palette::kMist);
    label.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
}

engine::ui::Button& PauseButton(RectTransform& parent) {
    engine::ui::Button& button = TextButton("pauseButton", parent, "", {-Look::kMargin - Look::kPauseSize / 2, Look::kRowY},
                                            {Look::kPauseSize, Look::kPauseSize}, {}, "pause");
    button.GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    return button;
}

// The boss's name over a bar that empties from the right.
BossfightHealthbarBehavior& BossHealthbar(RectTransform& parent) {
    // Where the top bar was (it is out for the fight), leaving the pause button's corner free.
    RectTransform& bar = TopStrip("bossHealthbar", parent, Look::kBarTop + 8, 64, Look::kMargin + Look::kPauseSize + 16);
    auto& healthbar = bar.gameObject().AddComponent<BossfightHealthbarBehavior>();
    healthbar.canvasGroup = &Group(bar, 0);
    healthbar.rectMask = &Bar(bar, Look::kBossHealth);
    healthbar.bossNameLabel = &OutlinedLabel("bossNameLabel", bar, "", 36, {0, 2}, {900, 64});
    bar.gameObject().SetActive(false);
    return healthbar;
}

engine::ui::CanvasGroup& BossfightWarning(RectTransform& canvas) {
    RectTransform& strip = Rect("bossfightWarning", canvas, {0, 430}, {0, 240});
    strip.SetAnchors({0, 0.5f}, {1, 0.5f});
    strip.SetSizeDelta({0, 240});
    AddImage(strip, "white_square", Look::kWarningStrip).SetRaycastTarget(false);
    OutlinedLabel("title", strip, "WARNING", 120, {0, 28}, {1000, 140}, Look::kWarningText);
    OutlinedLabel("subtitle", strip, "A BOSS IS COMING", 44, {0, -72}, {1000, 60}, Palette::kGold);
    engine::ui::CanvasGroup& group = Group(strip, 0);
    strip.gameObject().SetActive(false);
    return group;
}

BackgroundTintUI& Tint(RectTransform& canvas) {
    RectTransform& rect = FullRect("blackgroundTint", canvas);
    engine::ui::Image& image = AddImage(rect, "white_square", Look::kTint);
    image.SetEnabled(false);
    auto& tint = rect.gameObject().AddComponent<BackgroundTintUI>();
    tint.image = &image;
    tint.alpha = Look::kTintAlpha;
    tint.duration = Look::kTintDuration;
    return tint;
}

// The rows of owned-ability icons shown over the tint with the level-up window; each row's own
// behaviour fills it and fades it by its group.
void AbilityRows(GameScreenBehavior& screen, RectTransform& parent) {
    const char* names[] = {"activeAbilitiesList", "passiveAbilitiesList"};
    for (int i = 0; i < 2; ++i) {
        RectTransform& row = Rect(names[i], parent, {Look::kMargin, Look::kAbilityRowY - float(i) * Look::kAbilityRowStep},
                                  {600, Look::kAbilityRowHeight}, {0, 1});
        row.SetPivot({0, 0.5f});
        Group(row, 0);
        screen.abilitiesLists.push_back(&Abilities::UI::BuildAbilitiesIndicatorsList(row, i == 0));
        row.gameObject().SetActive(false);
    }
}

}  // namespace

GameScreenBehavior& BuildGameScreen(RectTransform& canvas, JoystickBehavior& joystick, const StageData& stage) {
    auto& screen = canvas.gameObject().AddComponent<GameScreenBehavior>();
    screen.joystick = &joystick;

    RectTransform& safe = SafeArea("safeArea", canvas);
    RectTransform& top = TopStrip("topUI", safe, 0, 320, 0);
    screen.topUI = &Group(top);
    AddImage(TopStrip("shade", top, 0, Look::kShadeHeight, 0), "hud_shade").SetRaycastTarget(false);
    screen.experienceUI = &ExperienceBar(top);
    screen.timer = &Clock(top);
    StageTitle(top, stage);
    screen.killsCounter = &CounterRow<ScalingLabelBehavior>("killCounter", top, Look::kCounterY, "skull",
                                                            engine::Color::white());
    auto& gold = CounterRow<Currency::CurrencyScreenIncicatorBehavior>(
        "goldCounter", top, Look::kCounterY - Look::kCounterStep, "coin", Palette::kGold);
    gold.currencyID = "temp_gold";
    gold.isPunch = true;
    screen.goldCounter = &gold;
    // Outside the top bar: pausing stays possible while the bar is out for a boss fight.
    screen.pauseButton = &PauseButton(safe);

    screen.bossfightHealthbar = &BossHealthbar(safe);
    screen.bossfightWarning = &BossfightWarning(canvas);
    screen.blackgroundTint = &Tint(canvas);
    AbilityRows(screen, SafeArea("safeAreaOverTint", canvas));
    // The level-up and pause windows open here, over the tint.
    RectTransform& windows = FullRect("windows", canvas);
    screen.abilitiesPanel = &Abilities::UI::BuildAbilitiesWindow(windows);
    screen.pauseWindow = &BuildPauseWindow(windows);
    return screen;
}

}  // namespace Halcyon::UI
