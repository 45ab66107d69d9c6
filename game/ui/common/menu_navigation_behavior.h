#pragma once
// MenuNavigationBehavior: the keyboard's and the gamepad's way through a screen's buttons. An
// arrow (or the d-pad, or the left stick) first rings the screen's main button (its largest) and
// then moves the ring to the nearest button that way; Return, Space or the gamepad's A presses
// the ringed button as a tap would. Only buttons a tap could reach count: interactable, and not
// covered by a popup or another window, so the keys never reach behind what the eye sees.
//
// Escape or the gamepad's B is "back": it presses the back button (one marked BackButton) of the
// window on top, as a tap would, and does nothing when no back button is in reach: in the lobby
// itself, or while a popup, the store's dialog or an ad covers the window (those answer the key
// themselves or wait for a choice), as a phone's back gesture does in a shipped game's home screen.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Halcyon::UI {

// Marks a window's back button, the one the back key presses.
class BackButton : public engine::Component {};

class MenuNavigationBehavior : public engine::Behaviour {
public:
    void Update() override;

    // The button ringed now, or null.
    engine::ui::Button* Focused() const { return focused_.get(); }

private:
    std::vector<engine::ui::Button*> ReachableButtons() const;
    void PressBack() const;
    void Move(engine::Vector2 direction);
    void Focus(engine::ui::Button* button);

    engine::Ref<engine::ui::Button> focused_;
    engine::Ref<engine::GameObject> ring_;
};

}  // namespace Halcyon::UI
