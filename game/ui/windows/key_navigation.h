#pragma once
// KeyNavigation: keys and gamepad for a window's buttons. Up and Down (Left and Right too; the
// arrows answer to the d-pad and the left stick) move the focus over the buttons that are shown
// and interactable, Return or the gamepad's South button presses the focused one as a tap
// would, and Escape or the gamepad's East button runs `onCancel` when set. The focused button
// stands slightly larger. Keys count only while the window takes input (its group interactable
// and, when set, its canvas enabled), and never in the frame the window started taking them,
// so the key that opened a window does not also act in it. Of two windows taking keys, only the
// one on the canvas in front does (a chest over the level-up's cards), so a key never acts on a
// window out of sight.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
}  // namespace engine::ui

namespace Halcyon::UI {

class KeyNavigation : public engine::Behaviour {
public:
    static constexpr float kFocusScale = 1.08f;

    // Authored.
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // in focus order
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Canvas> canvas;  // may be empty: the canvas the window is on
    std::function<void()> onCancel;

    engine::ui::Button* Focused() const;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool TakesInput() const;
    // Shown and taking presses, whatever lies in front of it.
    bool Open() const;
    int SortingOrder() const;
    bool Usable(size_t index) const;
    void MoveFocus(int step);
    void ShowFocus();

    size_t focus_ = 0;
    bool tookInputLastFrame_ = false;
};

}  // namespace Halcyon::UI
