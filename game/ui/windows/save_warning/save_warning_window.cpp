/*
 * Decides at Start whether the player must be told that saving is off. The builder makes a
 * full-screen shade with a panel and button on it, and Start asks the save manager for its reason:
 * an empty one switches the whole window off, any other is put into a sentence for the label.
 */
#include "game/ui/windows/save_warning/save_warning_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::UI {

std::string SaveWarningWindowBehavior::Message(const std::string& reason) {
    return "Progress will not be kept this session: " + reason + ".";
}

void SaveWarningWindowBehavior::Start() {
    Save::SaveManager* saves = Save::SaveManager::instance.get();
    // No save manager counts the same as an empty reason: there is nothing to tell, so the window
    // goes.
    if (!saves || saves->SavingUnavailableReason().empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (messageLabel) messageLabel->SetText(Message(saves->SavingUnavailableReason()));
}

void SaveWarningWindowBehavior::Dismiss() { gameObject().SetActive(false); }

SaveWarningWindowBehavior& BuildSaveWarningWindow(engine::ui::RectTransform& canvas) {
    engine::ui::RectTransform& root = FullRect("saveWarningWindow", canvas);
    AddImage(root, "white_square", Palette::kInk.WithAlpha(0.8f));  // takes the clicks meant for what is behind
    auto& window = root.gameObject().AddComponent<SaveWarningWindowBehavior>();
    engine::ui::RectTransform& panel = Rect("panel", root, {0, 0}, {900, 720});
    AddImage(panel, "panel");
    Label("title", panel, "NOT SAVING", 72, {0, 240}, {800, 110}, Palette::kGold);
    window.messageLabel = &Label("saveWarningText", panel, "", 40, {0, 20}, {800, 320}, engine::Color::white());
    // The click handler tests this Ref before use, so a press after the window is gone does
    // nothing.
    engine::Ref<SaveWarningWindowBehavior> self(window);
    TextButton("saveWarningOkButton", panel, "OK", {0, -250}, {420, 160}, [self] {
        if (self) self->Dismiss();
    });
    return window;
}

}  // namespace Halcyon::UI
