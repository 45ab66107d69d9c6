/*
 * Runs the end of a run on screen: it fills in the figures, fades the canvas in and out, and takes
 * the player to the main menu, with or without doubled gold. ShowScreen opens the cycle, and
 * either Hide or one of the two ways to the menu ends it. The flag leaving_ joins them: the first
 * way out sets it, the others test it, and the next ShowScreen clears it. The second half builds
 * the layout, whose positions Fill relies on when it moves the total line.
 */
#include "game/ui/windows/stage_end_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/flow/run_summary.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/easing/easing_type.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/ads/reward_keys.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/hud/ui_timer.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

using engine::Vector2;
using engine::ui::RectTransform;
using Easing::EasingExtensions::DoAlpha;
using Easing::EasingExtensions::DoAnchorPosition;
using Easing::EasingExtensions::DoLocalScale;
using Easing::EasingExtensions::StopIfExists;

namespace {

// Rounds down before printing, because "%.0f" alone rounds to nearest: 99.7 gives "99", not "100".
// The text is cut at 31 characters.
std::string WholeNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::floor(value));
    return text;
}

}  // namespace

// Works on a copy of the sources, so the summary stays as it was. Labels that are not set are
// skipped.
void RunStatsView::Fill(const RunSummary& summary) const {
    if (time) time->SetText(UITimer::Format(summary.timeSurvived));
    if (kills) kills->SetText(std::to_string(summary.kills));
    if (gold) gold->SetText(std::to_string(summary.gold));
    if (level) level->SetText(std::to_string(summary.level));
    // The last row takes in every source the table has no room for.
    std::vector<SourceStats> shown(summary.bySource);
    // With 4 rows and 6 sources, indices 3, 4 and 5 are summed into "Others"; the list is cut to 3
    // and "Others" becomes the fourth. The test for empty rows comes first because rows.size() - 1
    // would wrap around at zero.
    if (!rows.empty() && shown.size() > rows.size()) {
        SourceStats rest{"Others"};
        for (size_t i = rows.size() - 1; i < shown.size(); ++i) rest.damage += shown[i].damage, rest.kills += shown[i].kills;
        shown.resize(rows.size() - 1);
        shown.push_back(rest);
    }
    // The total is added up from the rows as shown. It still covers the folded sources, since
    // "Others" carries their sums.
    SourceStats sum{"TOTAL"};
    for (size_t i = 0; i < rows.size(); ++i) {
        bool used = i < shown.size();
        if (rows[i].root) rows[i].root->SetActive(used);
        if (!used) continue;
        Show(rows[i], shown[i]);
        sum.damage += shown[i].damage;
        sum.kills += shown[i].kills;
    }
    if (total.root && !shown.empty()) {
        // Right under the last row used, so a short table reads as one block.
        auto* last = rows[shown.size() - 1].root->GetComponent<engine::ui::RectTransform>();
        auto* line = total.root->GetComponent<engine::ui::RectTransform>();
        // Rows are 56 high and the laid-out ones sit at 120, 58, -4 and -66. With two in use the
        // total goes to 58 - 56 - 14 = -12; with all four it goes to -136, where Table first put
        // it.
        line->SetAnchoredPosition({0, last->anchoredPosition().y - last->sizeDelta().y - 14});
    }
    if (total.root) total.root->SetActive(!shown.empty());
    Show(total, sum);
    if (empty) empty->gameObject().SetActive(shown.empty());
}

void RunStatsView::Show(const Row& row, const SourceStats& s) {
    if (row.name) row.name->SetText(s.name);
    if (row.damage) row.damage->SetText(WholeNumber(s.damage));
    if (row.kills) row.kills->SetText(std::to_string(s.kills));
}

void StageEndScreen::Awake() {
    canvas_ = gameObject().GetComponent<engine::ui::Canvas>();
    Bind(doubleRewardButton.get(), [this] { Double(); });
}

// Keeps the subscription in clicks_ with the screen. A null button is skipped, so a screen may
// lack one.
void StageEndScreen::Bind(engine::ui::Button* button, std::function<void()> action) {
    if (button) clicks_.push_back(button->onClick.Subscribe(std::move(action)));
}

engine::ui::Canvas* StageEndScreen::canvas() const { return canvas_.get(); }

// Null when there is no game controller, so callers test the result before using it.
Currency::CurrencySave* StageEndScreen::Currency() const {
    return GameController::instance ? &GameController::TempGold() : nullptr;
}

// False from the moment a fade-out begins, as Hide turns interaction off first, but already true
// during the fade-in. Without a canvas group the canvas and leaving_ decide alone.
bool StageEndScreen::IsShown() const {
    return canvas_ && canvas_->enabled() && !leaving_ && (!canvasGroup || canvasGroup->interactable());
}

void StageEndScreen::ShowScreen(std::function<void()> onFinish) {
    // Cleared here because the same screen can be shown again, as after a revive.
    leaving_ = false;
    stats.Fill(ReadRunSummary());
    // Nothing to double: the offer stays greyed out rather than selling an ad for no gold.
    if (doubleRewardButton) doubleRewardButton->SetInteractable(Currency() && Currency()->Amount() > 0);
    if (canvas_) canvas_->SetEnabled(true);
    // A fade still under way is stopped first, so that two do not drive the same alpha.
    StopIfExists(fade_);
    if (canvasGroup) {
        canvasGroup->SetInteractable(true);
        canvasGroup->SetAlpha(0);
        // The fade uses unscaled time because the run behind is frozen. Without a canvas group
        // there is no fade, and onFinish is called at once.
        fade_ = DoAlpha(*canvasGroup, 1, kFadeDuration).SetUnscaledTime(true).SetOnFinish(std::move(onFinish));
    } else if (onFinish) {
        onFinish();
    }
    UIIdleChecker::Start(kIdleDuration);
}

// Stops the idle timer without an interstitial, since the player stays in the run. The canvas goes
// off before onFinish is called, so the callback finds the screen already closed.
void StageEndScreen::Hide(std::function<void()> onFinish) {
    UIIdleChecker::Stop();
    StopIfExists(fade_);
    auto finish = [this, onFinish = std::move(onFinish)] {
        if (canvas_) canvas_->SetEnabled(false);
        if (onFinish) onFinish();
    };
    // With nothing to fade, the finish step runs inside this call, so onFinish may be called
    // before Hide returns.
    if (!canvasGroup) return finish();
    canvasGroup->SetInteractable(false);
    fade_ = DoAlpha(*canvasGroup, 0, kFadeDuration).SetUnscaledTime(true).SetOnFinish(std::move(finish));
}

void StageEndScreen::BeginLeaving() {
    leaving_ = true;
    if (canvasGroup) canvasGroup->SetInteractable(false);
}

// A second press returns at the flag, so the menu is loaded once. The time scale goes back to 1
// before the load, so that the freeze is not carried over.
void StageEndScreen::LeaveForMainMenu() {
    if (leaving_) return;
    BeginLeaving();
    engine::Time::SetTimeScale(1);
    UIIdleChecker::ShowInterIfIdleAndStop();
    GameController::LoadMainMenu();
}

void StageEndScreen::Double() {
    if (leaving_ || doubled_) return;
    // The press itself is silent: the click sounds when the reward has been paid.
    AdsManager::ShowRewardedAd(RewardKeys::DOUBLE_REWARDS, [handle = engine::Ref<StageEndScreen>(this)](bool earned) {
        // The state may have changed while the ad ran, so it is tested again: the screen may be
        // gone, the player may have left, or an earlier ad may have paid already. Nothing is
        // changed before this point, so an unearned ad leaves the buttons working.
        if (!handle || !earned || handle->doubled_ || handle->leaving_) return;
        StageEndScreen& screen = *handle;
        screen.doubled_ = true;
        screen.BeginLeaving();
        // Depositing the current amount doubles it: 120 becomes 240. The figures are filled again
        // only after this.
        if (Currency::CurrencySave* gold = screen.Currency()) gold->Deposit(gold->Amount());
        screen.stats.Fill(ReadRunSummary());
        screen.FlyCoins();
        // LeaveForMainMenu would return at once here, as leaving_ is already set, so the callback
        // repeats its steps. It captures nothing and so does not depend on the screen still
        // existing.
        Easing::EasingManager::DoAfter(
            kDoubleRewardDelay,
            [] {
                if (Audio::AudioManager::instance)
                    Audio::AudioManager::instance->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
                engine::Time::SetTimeScale(1);
                UIIdleChecker::ShowInterIfIdleAndStop();
                GameController::LoadMainMenu();
            },
            true);
    });
}

// Coins burst from the doubled-reward button and fly to the gold figure, in real time.
void StageEndScreen::FlyCoins() {
    auto* from = doubleRewardButton ? doubleRewardButton->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!from || !coinTarget || !coinLayer) return;
    RectTransform* layer = coinLayer.get();
    // The two positions can be compared because the button and the gold figure are both direct
    // children of the panel, which is also the coin layer.
    Vector2 start = from->anchoredPosition(), end = coinTarget->anchoredPosition();
    engine::RandomStream& random = engine::Random::ui();
    for (int i = 0; i < kCoinParticles; ++i) {
        RectTransform& coin = Rect("coinParticle", *layer, start, {64, 64});
        AddImage(coin, "coin").SetRaycastTarget(false);
        Vector2 burst = start + Vector2{random.Range(-160.0f, 160.0f), random.Range(40.0f, 200.0f)};
        // Coin 13, the last, starts at 0.156 s and needs 0.19 s for its two legs, so it would land
        // at about 0.346 s. The menu load is asked for at 0.2 s, which is why the callbacks test
        // their Ref before touching a coin.
        float delay = float(i) * 0.012f;
        engine::Ref<engine::GameObject> object = &coin.gameObject();
        DoAnchorPosition(coin, burst, 0.09f, delay)
            .SetEasing(Easing::EasingType::QuadOut)
            .SetUnscaledTime(true)
            .SetOnFinish([object, end] {
                if (!object) return;
                auto* r = object->GetComponent<RectTransform>();
                // The second leg is started from the end of the first, so it sets out from the
                // burst point.
                DoAnchorPosition(*r, end, 0.1f).SetEasing(Easing::EasingType::QuadIn).SetUnscaledTime(true).SetOnFinish(
                    [object] {
                        if (object) engine::Object::Destroy(object.get());
                    });
            });
    }
    if (stats.gold) {
        engine::Transform& label = stats.gold->transform();
        // The gold figure jumps to 1.35 times its size and settles back; BackOut carries it
        // slightly past 1 before it rests.
        label.SetLocalScale({1.35f, 1.35f, 1});
        DoLocalScale(label, {1, 1, 1}, 0.25f).SetEasing(Easing::EasingType::BackOut).SetUnscaledTime(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Layout, reference pixels of the 1080x1920 canvas.

namespace {

constexpr float kPanelWidth = 920, kPanelHeight = 1500;
constexpr float kStatsTop = 380;    // the headline figures' centre line, from the panel's centre
constexpr float kTableTop = 190;    // the table's header line
// Rows are made 6 pixels lower than this step, which leaves a gap between their bands.
constexpr float kRowStep = 62;
constexpr int kTableRows = 4;
constexpr engine::Color kBackdrop = {0.02f, 0.03f, 0.07f, 0.72f};
constexpr engine::Color kRule = {0.79f, 0.82f, 0.90f, 0.25f};

// Hands back the same text, so the call can be wrapped around Label.
engine::ui::Text& Outlined(engine::ui::Text& text, float width = 4) {
    text.SetOutline(width, Palette::kInk);
    text.SetWrapping(false);
    return text;
}

// One headline figure: an icon, the number under it and a caption.
engine::ui::Text& Figure(RectTransform& panel, const char* name, float x, const char* icon, const char* caption,
                         engine::Color color) {
    // Cells are 200 wide and their centres 220 apart, so 20 pixels separate them. The outer two
    // end at 430 from the centre, inside the panel's half width of 460.
    RectTransform& cell = Rect(name, panel, {x, kStatsTop}, {200, 170});
    AddImage(Rect("icon", cell, {0, 52}, {58, 58}), icon).SetRaycastTarget(false);
    engine::ui::Text& value = Outlined(Label("value", cell, "0", 54, {0, -4}, {200, 64}, color));
    Label("caption", cell, caption, 28, {0, -56}, {200, 40}, Palette::kMist);
    return value;
}

// One line of the table: the source's name on the left, damage and kills right-aligned.
RunStatsView::Row TableRow(RectTransform& table, const std::string& name, float y, float fontSize,
                           engine::Color nameColor, bool band) {
    // The name column's left edge and the right edges of the two number columns, from the centre.
    constexpr float kName = -400, kDamage = 270, kKills = 410;
    RectTransform& root = Rect(name, table, {0, y}, {kPanelWidth - 100, kRowStep - 6});
    if (band) AddImage(root, "white_square", engine::Color{1, 1, 1, 0.05f}).SetRaycastTarget(false);
    RunStatsView::Row row;
    row.root = &root.gameObject();
    // A box is placed by its centre, so half its width is added to a left edge or taken from a
    // right one. The name spans -400 to 40, the damage 30 to 270 and the kills 290 to 410, the
    // row's own right edge.
    row.name = &Outlined(Label("source", root, "", fontSize, {kName + 220, 0}, {440, 56}, nameColor,
                               engine::ui::TextAnchor::MiddleLeft), 3);
    row.damage = &Outlined(Label("damage", root, "", fontSize, {kDamage - 120, 0}, {240, 56}, Palette::kGold,
                                 engine::ui::TextAnchor::MiddleRight), 3);
    row.kills = &Outlined(Label("kills", root, "", fontSize, {kKills - 60, 0}, {120, 56}, engine::Color::white(),
                                engine::ui::TextAnchor::MiddleRight), 3);
    return row;
}

void Table(RunStatsView& view, RectTransform& panel) {
    RectTransform& table = Rect("statsTable", panel, {0, 0}, {kPanelWidth - 80, 2});
    RunStatsView::Row header = TableRow(table, "header", kTableTop, 30, Palette::kMist, false);
    header.name->SetText("ABILITY");
    header.damage->SetText("DAMAGE");
    // TableRow colours the numbers gold and white, so the header sets its own colour over them.
    header.damage->SetColor(Palette::kMist);
    header.kills->SetText("KILLS");
    header.kills->SetColor(Palette::kMist);
    AddImage(Rect("rule", table, {0, kTableTop - 30}, {kPanelWidth - 100, 3}), "white_square", kRule)
        .SetRaycastTarget(false);
    for (int i = 0; i < kTableRows; ++i)
        view.rows.push_back(TableRow(table, "row" + std::to_string(i + 1), kTableTop - 70 - float(i) * kRowStep, 38,
                                     engine::Color::white(), i % 2 == 0));
    // 190 - 70 - 248 - 8 = -136. This is the place for a full table; Fill moves the line up for a
    // shorter one.
    float totalY = kTableTop - 70 - float(kTableRows) * kRowStep - 8;
    view.total = TableRow(table, "totalRow", totalY, 38, Palette::kMist, false);
    // A child of the total row, so it moves and hides with it. At 29 above the row's centre it
    // lies just over the top edge, which is at 28.
    AddImage(Rect("rule", *view.total.root->GetComponent<RectTransform>(), {0, kRowStep / 2 - 2}, {kPanelWidth - 100, 3}),
             "white_square", kRule)
        .SetRaycastTarget(false);
    // Takes the first row's place, which is free because Fill shows this label only when no source
    // is listed.
    view.empty = &Label("noDamage", table, "No damage dealt", 36, {0, kTableTop - 70}, {700, 56}, Palette::kMist);
}

}  // namespace

EndScreenLayout BuildEndScreenFrame(const char* name, const char* title, engine::Color titleColor, int sortingOrder) {
    RectTransform& root = ScreenCanvas(name, sortingOrder);
    AddImage(FullRect("backdrop", root), "white_square", kBackdrop);  // also keeps presses off the run
    RectTransform& panel = Rect("panel", root, {0, 40}, {kPanelWidth, kPanelHeight});
    AddImage(panel, "panel");
    Outlined(Label("title", panel, title, 110, {0, kPanelHeight / 2 - 120}, {kPanelWidth - 40, 150}, titleColor), 8);
    // Only the canvas component is switched off here; ShowScreen switches it on.
    root.GetComponent<engine::ui::Canvas>()->SetEnabled(false);
    return {&root, &panel};
}

// Call it once for a screen: Table appends its rows to the view, so a second call would add four
// more.
void BuildEndScreenCommon(StageEndScreen& screen, const EndScreenLayout& layout, const char* doubleName, float doubleY) {
    RectTransform& panel = *layout.panel;
    screen.canvasGroup = &layout.root->gameObject().AddComponent<engine::ui::CanvasGroup>();
    screen.stats.time = &Figure(panel, "timeFigure", -330, "hourglass", "TIME", engine::Color::white());
    screen.stats.kills = &Figure(panel, "killsFigure", -110, "skull", "KILLS", engine::Color::white());
    screen.stats.gold = &Figure(panel, "goldFigure", 110, "coin", "GOLD", Palette::kGold);
    screen.stats.level = &Figure(panel, "levelFigure", 330, "level_star", "LEVEL", engine::Color::white());
    screen.coinLayer = &panel;
    // Find's result is used unchecked, so the name must stay the same as the one given to the gold
    // figure above.
    screen.coinTarget = panel.transform().Find("goldFigure")->gameObject().GetComponent<RectTransform>();
    Table(screen.stats, panel);
    screen.doubleRewardButton = &TextButton(doubleName, panel, "x2 GOLD", {0, doubleY}, {640, 140});
    // The badge lies over the button and ignores raycasts, so a press on it reaches the button.
    AddImage(Rect("adBadge", *screen.doubleRewardButton->gameObject().GetComponent<RectTransform>(), {-250, 0},
                  {86, 86}), "ad_badge")
        .SetRaycastTarget(false);
}

}  // namespace Halcyon::UI
