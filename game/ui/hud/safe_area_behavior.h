#pragma once
// SafeAreaBehavior: fits its rectangle to the part of the screen that notches and rounded
// corners leave free (engine::Screen::safeArea), by its anchors within a parent that covers the
// whole screen (a canvas's root). What hangs from its edges, the in-run top bar and the pause
// button, then stays clear of a camera notch; on a desktop the safe area is the whole screen.
// It follows changes of the screen (a rotation) in its LateUpdate.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace Halcyon::UI {

class SafeAreaBehavior : public engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();

    engine::Rect fitted_{};  // the safe area last fitted to, in pixels
    engine::Vector2 screen_{};
};

}  // namespace Halcyon::UI
