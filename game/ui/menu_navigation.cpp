/*
 * Keeps one index into `buttons` as the focus and turns key presses into clicks on that button.
 * Update reads the input, Move picks the next usable index, and ShowFocus then fits the frame to
 * it. Usability is tested again at each read, so a button hidden or disabled in the meantime is
 * not reported as focused. The frame's active state doubles as the record of whether keys have
 * been used since the object was enabled.
 */
#include "game/ui/menu_navigation.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

bool MenuNavigation::Usable(size_t index) const {
    const auto& button = buttons[index];
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

engine::ui::Button* MenuNavigation::focused() const {
    return focus_ < buttons.size() && Usable(focus_) ? buttons[focus_].get() : nullptr;
}

engine::ui::Button* MenuNavigation::Move(int step) {
    const size_t count = buttons.size();
    if (count == 0) return nullptr;
    // Walks from the focus; a step of 0 settles on the focus or the next usable one.
    size_t at = focus_ % count;
    // `remaining` counts the usable buttons still to reach, so unusable ones cost nothing. One lap
    // is the limit: if it meets fewer usable buttons than that, the focus stays where it was.
    int direction = step < 0 ? -1 : 1, remaining = step < 0 ? -step : step;
    if (remaining == 0 && Usable(at)) return ShowFocus(), focused();
    for (size_t tried = 0; tried < count; ++tried) {
        // For a step back, size_t(-1) wraps round and adding `count` brings the sum back in range:
        // from 0 of 3 buttons, 0 + 3 - 1 = 2, the last one.
        at = (at + count + size_t(direction)) % count;
        if (Usable(at) && --remaining <= 0) {
            focus_ = at;
            break;
        }
    }
    ShowFocus();
    return focused();
}

void MenuNavigation::ShowFocus() {
    if (!focusFrame) return;
    engine::ui::Button* button = focused();
    focusFrame->gameObject().SetActive(button != nullptr);
    if (!button) return;
    focusFrame->transform().SetAsLastSibling();
    engine::ui::RectTransform& target = button->rectTransform();
    focusFrame->transform().SetPosition(target.transform().position());
    engine::Vector2 size = target.rect().size();
    focusFrame->SetSizeDelta({size.x + 36, size.y + 36});
}

void MenuNavigation::OnEnable() {
    focus_ = 0;
    if (focusFrame) focusFrame->gameObject().SetActive(false);  // shown once a key is used
}

void MenuNavigation::Update() {
    if (blocked && blocked()) return;
    using engine::Input::GetKeyDown, engine::Input::GetGamepadButtonDown;
    using engine::KeyCode, engine::GamepadButton;
    if (GetKeyDown(KeyCode::DownArrow) || GetKeyDown(KeyCode::RightArrow)) Move(+1);
    if (GetKeyDown(KeyCode::UpArrow) || GetKeyDown(KeyCode::LeftArrow)) Move(-1);
    if (GetKeyDown(KeyCode::Return) || GetGamepadButtonDown(GamepadButton::South)) {
        // The first press while the frame is hidden shows it and clicks in one go, since Move(0)
        // returns the button it settles on.
        if (engine::ui::Button* button = focusFrame && focusFrame->gameObject().activeSelf() ? focused() : Move(0))
            ClickButton(*button);
    } else if ((GetKeyDown(KeyCode::Escape) || GetGamepadButtonDown(GamepadButton::East)) && backButton) {
        ClickButton(*backButton);
    }
    // A button that went away under the focus hands it on.
    if (focusFrame && focusFrame->gameObject().activeSelf() && !focused()) Move(+1);
}

MenuNavigation& AddMenuNavigation(engine::ui::RectTransform& window) {
    auto& navigation = window.gameObject().AddComponent<MenuNavigation>();
    engine::ui::RectTransform& frame = Rect("focusFrame", window, {0, 0}, {100, 100});
    AddImage(frame, "focus_frame", Palette::kGold).SetRaycastTarget(false);
    frame.gameObject().SetActive(false);
    navigation.focusFrame = frame;
    return navigation;
}

void ClickButton(engine::ui::Button& button) {
    if (button.gameObject().activeInHierarchy() && button.IsInteractable()) button.onClick.Invoke();
}

}  // namespace Halcyon::UI
