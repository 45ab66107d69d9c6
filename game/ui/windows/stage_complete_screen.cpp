/*
 * Adds the victory screen's own parts to the shared end screen: a subtitle, a Continue button, key
 * navigation and a sound. The base class does the fade, the statistics and the leaving; Show
 * starts the fade and then plays the sound, which is skipped when there is no audio manager.
 */
#include "game/ui/windows/stage_complete_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/ui/ui_kit.h"
#include "game/ui/windows/key_navigation.h"

namespace Halcyon::UI {

void StageCompleteScreen::Awake() {
    StageEndScreen::Awake();
    Bind(button.get(), [this] { LeaveForMainMenu(); });
}

void StageCompleteScreen::Show(std::function<void()> onFinish) {
    ShowScreen(std::move(onFinish));
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(STAGE_COMPLETE_HASH);
}

StageCompleteScreen& BuildStageCompleteScreen(int sortingOrder) {
    EndScreenLayout layout = BuildEndScreenFrame("StageCompleteCanvas", "VICTORY!", Palette::kGold, sortingOrder);
    Label("subtitle", *layout.panel, "Stage complete", 46, {0, 520}, {800, 64}, Palette::kMist);
    auto& screen = layout.root->gameObject().AddComponent<StageCompleteScreen>();
    BuildEndScreenCommon(screen, layout, "doubleRewardButton", -430);
    // Centred at -610 and 160 high, it spans -690 to -530, which leaves 30 pixels below the
    // doubling button's lower edge at -500.
    screen.button = &TextButton("continueButton", *layout.panel, "CONTINUE", {0, -610}, {640, 160});
    auto& keys = layout.root->gameObject().AddComponent<KeyNavigation>();
    keys.group = screen.canvasGroup;
    keys.canvas = screen.canvas();
    keys.buttons = {screen.button, screen.doubleRewardButton};
    return screen;
}

}  // namespace Halcyon::UI
