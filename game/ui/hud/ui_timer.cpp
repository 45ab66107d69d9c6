/*
 * Shows the stage director's time as minutes and seconds and copies it into the stage save.
 * LateUpdate reads the director each frame, but the label is rewritten only when the whole second
 * changes. Show and Hide fade the label and switch its object on before, or off after, the fade.
 */
#include "game/ui/hud/ui_timer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/text.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::UI {
namespace {

constexpr float kFadeDuration = 0.3f;

long long WholeSeconds(double seconds) {
    constexpr double kLongest = 1e15;  // far past any run, and exact in a double
    // The negated test also catches NaN, which fails every comparison, so the cast below gets a
    // number it can hold.
    if (!(seconds >= 0)) return 0;
    return (long long)std::floor(std::min(seconds, kLongest));
}

}  // namespace

std::string UITimer::Format(double seconds) {
    long long whole = WholeSeconds(seconds);
    // Minutes wrap after an hour: 3725 s is 62 minutes and 5 seconds, shown as 02:05.
    int minutes = int(whole / 60 % 60), secs = int(whole % 60);
    std::string text = "00:00";
    text[0] = char('0' + minutes / 10);
    text[1] = char('0' + minutes % 10);
    text[3] = char('0' + secs / 10);
    text[4] = char('0' + secs % 10);
    return text;
}

void UITimer::Awake() {
    if (Save::SaveManager::instance) stageSave = Save::SaveManager::instance->GetSave(Save::Keys::Stage);
}

void UITimer::LateUpdate() {
    engine::PlayableDirector* director = StageController::Director();
    if (!director) return;
    double t = director->time();
    ShowTime(t);
    // A stopped director's time is still shown but not saved, so the save keeps the last time from
    // before the stop.
    if (stageSave && director->state() != engine::PlayableDirector::State::Stopped) stageSave->Time = float(t);
}

void UITimer::ShowTime(double seconds) {
    long long whole = WholeSeconds(seconds);
    // Without a label the second is not recorded, so a label assigned later is still filled.
    if (whole == shownSecond_ || !timerText) return;
    shownSecond_ = whole;
    timerText->SetText(Format(seconds));
}

void UITimer::Show() {
    Easing::EasingExtensions::StopIfExists(alphaCoroutine);
    gameObject().SetActive(true);
    if (timerText) alphaCoroutine = Easing::EasingExtensions::DoAlpha(*timerText, 1, kFadeDuration);
}

void UITimer::Hide() {
    Easing::EasingExtensions::StopIfExists(alphaCoroutine);
    if (!timerText) return gameObject().SetActive(false);
    engine::Ref<UITimer> self(this);
    alphaCoroutine = Easing::EasingExtensions::DoAlpha(*timerText, 0, kFadeDuration).SetOnFinish([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

}  // namespace Halcyon::UI
