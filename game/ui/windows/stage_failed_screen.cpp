/*
 * Offers a limited number of ad-paid revives on top of the shared end screen. Show resets the
 * per-defeat flag reviveRequested_ but keeps revivedCount_, which adds up over the screen's life.
 * Revive changes both only when the ad reports a reward, then hides the screen and passes the
 * player's resurrection to Hide as its finish callback.
 */
#include "game/ui/windows/stage_failed_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/stage_controller.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/ads/reward_keys.h"
#include "game/ui/ui_kit.h"
#include "game/ui/windows/key_navigation.h"

namespace Halcyon::UI {

void StageFailedScreen::Awake() {
    StageEndScreen::Awake();
    Bind(reviveButton.get(), [this] { Revive(); });
    Bind(exitButton.get(), [this] { LeaveForMainMenu(); });
}

void StageFailedScreen::Show() {
    reviveRequested_ = false;
    ShowScreen({});
    // After one revive, 3 - 1 gives "2 revives left"; after two, the singular text is used. At 0
    // the button is hidden, and the label goes with it as its child.
    int left = kMaxRevives - revivedCount_;
    if (reviveButton) reviveButton->gameObject().SetActive(left > 0);
    if (revivesLeftLabel) revivesLeftLabel->SetText(left == 1 ? "1 revive left" : std::to_string(left) + " revives left");
}

void StageFailedScreen::Revive() {
    if (!IsShown() || reviveRequested_ || revivedCount_ >= kMaxRevives) return;
    // The screen may be gone or already leaving when the ad answers, so the callback holds a Ref
    // and repeats the IsShown test. The press itself marks nothing, so after an unearned ad the
    // player can try again.
    AdsManager::ShowRewardedAd(RewardKeys::REVIVE, [handle = engine::Ref<StageFailedScreen>(this)](bool earned) {
        // One revive per defeat, whatever the ad reports after the first reward.
        if (!handle || !earned || handle->reviveRequested_ || !handle->IsShown()) return;
        handle->reviveRequested_ = true;
        handle->revivedCount_ += 1;
        handle->Hide(StageController::ResurrectPlayer);
    });
}

StageFailedScreen& BuildStageFailedScreen(int sortingOrder) {
    EndScreenLayout layout =
        BuildEndScreenFrame("StageFailedCanvas", "DEFEATED", engine::Color::FromHex(0xFF5A4AFF), sortingOrder);
    Label("subtitle", *layout.panel, "The horde got you", 46, {0, 520}, {800, 64}, Palette::kMist);
    auto& screen = layout.root->gameObject().AddComponent<StageFailedScreen>();
    // Must run before the key navigation is set up below, which reads the canvasGroup and
    // doubleRewardButton filled in here.
    BuildEndScreenCommon(screen, layout, "doubleRewardButton", -505);
    screen.reviveButton = &TextButton("reviveButton", *layout.panel, "REVIVE", {0, -275}, {640, 170});
    auto& reviveRect = *screen.reviveButton->gameObject().GetComponent<engine::ui::RectTransform>();
    AddImage(Rect("adBadge", reviveRect, {-250, 0}, {86, 86}), "ad_badge").SetRaycastTarget(false);
    AddImage(Rect("heart", reviveRect, {250, 0}, {80, 80}), "revive_heart").SetRaycastTarget(false);
    screen.revivesLeftLabel = &Label("revivesLeft", reviveRect, "", 32, {0, -118}, {600, 40}, Palette::kMist);
    screen.exitButton = &TextButton("exitButton", *layout.panel, "EXIT", {0, -660}, {640, 140}, {}, "button_disabled");
    auto& keys = layout.root->gameObject().AddComponent<KeyNavigation>();
    keys.group = screen.canvasGroup;
    keys.canvas = screen.canvas();
    // With no revives left the hidden first button is skipped and focus starts on the next usable
    // one. onCancel stays unset, so Escape does nothing here.
    keys.buttons = {screen.reviveButton, screen.doubleRewardButton, screen.exitButton};
    return screen;
}

}  // namespace Halcyon::UI
