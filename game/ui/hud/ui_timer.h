#pragma once
// UITimer: the stage clock of the HUD. Every frame it shows the sequencer's time as minutes and
// seconds ("mm:ss": whole hours are not shown, seconds are truncated) and copies it into the
// "Stage" record, so an interrupted run resumes at the same point of the timeline. The clock is
// the sequencer's, so it stands still while a boss fight holds the sequencer. Before the run's
// timeline plays (and after it stopped) the record keeps the time it has: a continued run's
// saved time is never overwritten by a sequencer that has not started yet. It reads the time
// after every Update, so the clock and the record show where the sequencer stands this frame.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine::ui {
class Text;
}

namespace Halcyon {

class StageSave;

namespace UI {

class UITimer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText;  // authored

    // "mm:ss" of a time in seconds; a time that is negative or not a number shows 00:00.
    static std::string Format(double seconds);

    // Fades in over 0.3 s of game time, or out and then switches the clock's object off.
    void Show();
    void Hide();

    void Awake() override;
    void LateUpdate() override;

private:
    void ShowTime(double seconds);

    Easing::IEasingCoroutine alphaCoroutine;
    std::shared_ptr<StageSave> stageSave;
    long long shownSecond_ = -1;  // the whole second on the text, so an unchanged text is not set again
};

}  // namespace UI
}  // namespace Halcyon
