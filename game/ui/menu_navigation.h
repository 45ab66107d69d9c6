#pragma once
// MenuNavigation: keyboard and gamepad control of an open window. The arrow keys (and so the
// d-pad and left stick) move a gold focus frame over the window's buttons in their listed
// order, skipping hidden and disabled ones; Enter or the gamepad's South button clicks the
// focused button as a tap would (with its click sound); Escape or East clicks `backButton`.
// It acts only while its object is active and no dialog above it is open (`blocked`).

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Halcyon::UI {

class MenuNavigation : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // in focus order
    engine::Ref<engine::ui::Button> backButton;
    engine::Ref<engine::ui::RectTransform> focusFrame;
    std::function<bool()> blocked;

    void OnEnable() override;
    void Update() override;

    // Moves the focus by `step` usable buttons; the focused button, or null when none is usable.
    engine::ui::Button* Move(int step);
    engine::ui::Button* focused() const;

private:
    bool Usable(size_t index) const;
    void ShowFocus();

    size_t focus_ = 0;
};

// Adds the navigation and its focus frame (a child of `window`, drawn over the buttons).
MenuNavigation& AddMenuNavigation(engine::ui::RectTransform& window);

// A tap's click on the button: its sound and its handlers, when it is usable.
void ClickButton(engine::ui::Button& button);

}  // namespace Halcyon::UI
