#pragma once
// StageFailedScreen: the defeat screen, shown by the run controller over the frozen run. Revive
// plays a rewarded ad "revive"; once it is earned the screen fades out and the run controller
// revives the player. A run is revived at most kMaxRevives times: the revive button is shown
// only while revives are left, with how many. Exit and the doubled gold leave for the main
// menu (stage_end_screen.h). A failed or unfinished ad changes nothing.

#include "game/ui/windows/stage_end_screen.h"

namespace Halcyon::UI {

class StageFailedScreen : public StageEndScreen {
public:
    static constexpr int kMaxRevives = 3;

    // Authored.
    engine::Ref<engine::ui::Button> reviveButton;
    engine::Ref<engine::ui::Button> exitButton;
    engine::Ref<engine::ui::Text> revivesLeftLabel;

    int revivedCount() const { return revivedCount_; }

    void Show();
    void Awake() override;

private:
    void Revive();

    int revivedCount_ = 0;
    bool reviveRequested_ = false;
};

StageFailedScreen& BuildStageFailedScreen(int sortingOrder);

}  // namespace Halcyon::UI
