/*
 * Builds the purchase dialog and passes the player's choice to the store, which decides the
 * outcome. Clicks and keys both end in ConfirmDialog or CancelDialog, and the store calls
 * ShowProcessing and Close in return. The active state of the buttons object doubles as the
 * dialog's state: visible buttons accept input, hidden ones mean an answer is awaited.
 */
#include "game/services/store/store_dialog.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/store/local_store.h"
#include "game/ui/ui_kit.h"
#include "game/ui/common/window_transition.h"

namespace Purchasing {
namespace {

using engine::ui::RectTransform;
namespace UI = Halcyon::UI;
namespace Palette = Halcyon::UI::Palette;

constexpr int kCanvasOrder = 950;  // over the screens and house ads, under the floating messages (999)
constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.78f};

}  // namespace

void StoreDialogBehavior::ShowProcessing() {
    if (buttons) buttons->SetActive(false);
    if (!statusLabel) return;
    // Where the buttons were, large enough to read as the dialog's one state.
    statusLabel->SetText("Processing...");
    statusLabel->SetFontSize(56);
    statusLabel->SetColor(engine::Color::white());
    if (auto* rect = statusLabel->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition({0, -300});
        rect->SetSizeDelta({820, 90});
    }
}

void StoreDialogBehavior::Close() {
    // Makes a second call harmless once destruction has begun.
    if (gameObject().isDestroying()) return;
    engine::Object::Destroy(&gameObject());
}

void StoreDialogBehavior::Update() {
    // Keeps answers coming even if no purchase button is updating beneath the dialog. Delivery may
    // close this dialog, but processing has hidden the buttons by then, so the next check ends the
    // update.
    LocalStore::Current().DispatchAnswers();
    if (!buttons || !buttons->activeSelf()) return;
    using engine::Input::GetKeyDown, engine::Input::GetGamepadButtonDown;
    // If confirm and cancel are pressed in the same frame, confirm wins.
    if (GetKeyDown(engine::KeyCode::Return) || GetGamepadButtonDown(engine::GamepadButton::South))
        LocalStore::Current().ConfirmDialog();
    else if (GetKeyDown(engine::KeyCode::Escape) || GetGamepadButtonDown(engine::GamepadButton::East))
        LocalStore::Current().CancelDialog();
}

StoreDialogBehavior& BuildStoreDialog(const std::string& title, const std::string& price, const std::string& image) {
    RectTransform& canvas = UI::ScreenCanvas("StoreCanvas", kCanvasOrder);
    auto& dialog = canvas.gameObject().AddComponent<StoreDialogBehavior>();
    UI::AddImage(UI::FullRect("dim", canvas), "white_square", kDim);  // the screen below takes no touch

    RectTransform& sheet = UI::Rect("storeSheet", canvas, {0, 0}, {900, 860});
    UI::AddImage(UI::Rect("sheetBacking", sheet, {0, 0}, {900, 860}), "panel", Palette::kInk);
    UI::AddImage(sheet, "panel");
    UI::Label("storeName", sheet, "HALCYON TEST STORE", 40, {0, 350}, {820, 60}, Palette::kMist);
    UI::Label("heading", sheet, "Confirm your purchase", 60, {0, 265}, {840, 90}).SetOutline(5, Palette::kInk);
    engine::ui::Image& icon = UI::AddImage(UI::Rect("productIcon", sheet, {0, 110}, {200, 200}), image);
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    UI::Label("productTitle", sheet, title, 54, {0, -45}, {820, 80}, Palette::kGold).SetWrapping(false);
    engine::ui::Text& priceLabel = UI::Label("productPrice", sheet, price, 84, {0, -140}, {820, 110}, Palette::kGold);
    priceLabel.SetOutline(6, Palette::kInk);
    // Kept by reference because ShowProcessing later enlarges and moves this same label.
    dialog.statusLabel = &UI::Label("status", sheet, "Test purchase: no money is charged", 34, {0, -212},
                                    {820, 56}, Palette::kMist);

    RectTransform& buttons = UI::Rect("buttons", sheet, {0, -330}, {820, 160});
    // Both buttons share one parent, so a single SetActive hides them together.
    dialog.buttons = &buttons.gameObject();
    // CANCEL spans -395 to -25 and BUY 25 to 395, leaving a gap of 50 inside the 820-wide parent.
    // The handlers capture nothing and look up the current store at each click.
    UI::TextButton(StoreDialogBehavior::kCancelButtonName, buttons, "CANCEL", {-210, 0}, {370, 150},
                   [] { LocalStore::Current().CancelDialog(); }, "button_disabled");
    UI::TextButton(StoreDialogBehavior::kConfirmButtonName, buttons, "BUY", {210, 0}, {370, 150},
                   [] { LocalStore::Current().ConfirmDialog(); });
    UI::OpenWindow(sheet.gameObject());
    return dialog;
}

}  // namespace Purchasing
