/*
 * Steers a window's buttons by keys and gamepad, yielding to any open window on a higher canvas.
 * Each frame Update asks TakesInput, which compares this window with the others in a shared list
 * kept by OnEnable and OnDisable. While input is taken, MoveFocus shifts focus_, ShowFocus
 * rescales the buttons and a press goes through Focused. focus_ may rest on an unusable button, so
 * it is tested before a press.
 */
#include "game/ui/windows/key_navigation.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace Halcyon::UI {

using engine::GamepadButton;
using engine::KeyCode;
namespace Input = engine::Input;

namespace {
// The windows enabled now, to find the one in front.
std::vector<engine::Ref<KeyNavigation>>& Enabled() {
    static std::vector<engine::Ref<KeyNavigation>> windows;
    return windows;
}
}  // namespace

void KeyNavigation::OnEnable() { Enabled().push_back(this); }

void KeyNavigation::OnDisable() {
    // Empty references are dropped in the same pass.
    std::erase_if(Enabled(), [this](const engine::Ref<KeyNavigation>& k) { return !k || k.get() == this; });
}

// A window drawn by no enabled canvas is not on screen, whatever its group says: an end screen
// waits built and hidden through the whole run.
bool KeyNavigation::Open() const {
    if (group && (!group->interactable() || !group->gameObject().activeInHierarchy())) return false;
    const engine::ui::Canvas* drawnBy = canvas ? canvas.get() : gameObject().GetComponentInParent<engine::ui::Canvas>();
    return !drawnBy || drawnBy->enabled();
}

int KeyNavigation::SortingOrder() const {
    engine::ui::Canvas* drawnBy = canvas ? canvas.get() : gameObject().GetComponentInParent<engine::ui::Canvas>();
    return drawnBy ? drawnBy->rootCanvas().sortingOrder() : 0;
}

// Only a strictly higher order blocks, so two open windows of equal order both take keys.
bool KeyNavigation::TakesInput() const {
    if (!Open()) return false;
    int order = SortingOrder();
    for (const engine::Ref<KeyNavigation>& other : Enabled())
        if (other && other.get() != this && other->SortingOrder() > order && other->Open()) return false;
    return true;
}

bool KeyNavigation::Usable(size_t index) const {
    const engine::ui::Button* b = buttons[index].get();
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}

engine::ui::Button* KeyNavigation::Focused() const {
    return focus_ < buttons.size() && Usable(focus_) ? buttons[focus_].get() : nullptr;
}

// Steps round the list until a usable button turns up. Adding n lets a step of -1 wrap: with 5
// buttons, focus 0 gives (0 + 5 - 1) % 5 = 4. If none is usable, n steps bring focus_ back to
// where it began.
void KeyNavigation::MoveFocus(int step) {
    size_t n = buttons.size();
    for (size_t tried = 0; tried < n; ++tried) {
        focus_ = (focus_ + n + size_t(step)) % n;
        if (Usable(focus_)) return;
    }
}

void KeyNavigation::ShowFocus() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        float s = i == focus_ ? kFocusScale : 1;
        buttons[i]->transform().SetLocalScale({s, s, 1});
    }
}

void KeyNavigation::Update() {
    bool takes = TakesInput() && !buttons.empty();
    bool fresh = takes && !tookInputLastFrame_;
    // Stored before the early return, so a window that loses input and regains it counts as fresh
    // and starts again at its first usable button.
    tookInputLastFrame_ = takes;
    if (!takes) return;
    if (fresh) {
        focus_ = 0;
        if (!Usable(focus_)) MoveFocus(+1);
        ShowFocus();
        return;  // the key that opened the window stays out of it
    }
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) MoveFocus(-1);
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow)) MoveFocus(+1);
    if (!Usable(focus_)) MoveFocus(+1);  // the focused button went away
    ShowFocus();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::East)) {
        if (onCancel) onCancel();
        // onCancel may have closed the window, so a Return in the same frame presses nothing.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::South))
        if (engine::ui::Button* b = Focused()) b->onClick.Invoke();
}

}  // namespace Halcyon::UI
