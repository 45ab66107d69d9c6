#pragma once
// StageEndScreen: what the stage complete and stage failed screens share. Each is a canvas of
// its own, switched off until the run controller shows it over the frozen run. Showing enables
// the canvas and fades it in over 0.3 s of real time, fills the run's statistics table and
// starts the idle timer; hiding stops the timer, fades out and switches the canvas off.
//
// Leaving for the main menu (a screen's exit or continue, or the end of the doubled reward)
// unfreezes the game, shows one interstitial if the screen was left idle, and calls
// LoadMainMenu, which banks the run's gold. A screen leaves once: after the first way out
// begins, its buttons take no more presses, so the gold is banked exactly once.
//
// The doubled reward, offered while the run has gold: a rewarded ad "doublerewards"; once earned
// the run's gold doubles (its change event tells the displays), coins fly to the gold figure, and
// 0.2 s of real time later the click sounds and the screen leaves for the menu. A failed or
// unfinished ad changes nothing.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon {
struct RunSummary;
struct SourceStats;
namespace Currency {
class CurrencySave;
}
}  // namespace Halcyon

namespace Halcyon::UI {

// The statistics block: four headline figures and a table of damage sources with their total,
// laid out once. Sources beyond the table's rows are summed into its last row.
struct RunStatsView {
    engine::Ref<engine::ui::Text> time, kills, gold, level;
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Text> name, damage, kills;
    };
    std::vector<Row> rows;  // the most damaging sources, in order; the unused ones are hidden
    Row total;
    engine::Ref<engine::ui::Text> empty;  // shown when nothing dealt damage

    void Fill(const RunSummary& summary) const;

private:
    static void Show(const Row& row, const SourceStats& stats);
};

class StageEndScreen : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.3f;         // real seconds
    static constexpr float kIdleDuration = 150;          // real seconds
    static constexpr float kDoubleRewardDelay = 0.2f;    // real seconds from the reward to leaving
    static constexpr int kCoinParticles = 14;

    // Authored.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Button> doubleRewardButton;
    engine::Ref<engine::ui::RectTransform> coinLayer;   // the doubled reward's coins fly on it,
    engine::Ref<engine::ui::RectTransform> coinTarget;  // from the button to this child of it
    RunStatsView stats;

    // The run's gold ("temp_gold").
    Currency::CurrencySave* Currency() const;
    engine::ui::Canvas* canvas() const;
    // Shown and taking presses: what the state dump lists and the autoplayer acts on.
    bool IsShown() const;
    bool IsLeaving() const { return leaving_; }

    void Hide(std::function<void()> onFinish = {});

    void Awake() override;

protected:
    void ShowScreen(std::function<void()> onFinish);
    void LeaveForMainMenu();
    void Double();
    void Bind(engine::ui::Button* button, std::function<void()> action);

private:
    void BeginLeaving();
    void FlyCoins();

    engine::Ref<engine::ui::Canvas> canvas_;
    std::vector<engine::Subscription> clicks_;
    Easing::IEasingCoroutine fade_;
    bool leaving_ = false;
    bool doubled_ = false;
};

// Shared layout: a full-screen canvas (switched off) with the dim backdrop, the panel, a title,
// the statistics block and the doubled-reward button; the screen's own buttons go under `panel`.
struct EndScreenLayout {
    engine::ui::RectTransform* root = nullptr;
    engine::ui::RectTransform* panel = nullptr;
};
EndScreenLayout BuildEndScreenFrame(const char* name, const char* title, engine::Color titleColor, int sortingOrder);
// Fills the shared fields of `screen` from the frame and builds its statistics block and the
// doubled-reward button (named `doubleName`) at `doubleY` on the panel.
void BuildEndScreenCommon(StageEndScreen& screen, const EndScreenLayout& layout, const char* doubleName, float doubleY);

}  // namespace Halcyon::UI
