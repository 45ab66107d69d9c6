#pragma once
// The chest on the chest window: a lid over a box, with the light behind them, and the animator
// that opens it. Its states: "Closed" (breathing, lid down, as every chest starts), "Open" (fired
// by the trigger "Open": a shake, a squash, the lid springing up and back as the light comes on;
// then "Opened"), "Force Open" (fired by "Force Open" from either of those: straight to the open
// pose) and "Opened" (the light turning slowly). The animation runs in real time.

#include <memory>

#include "engine/core/vector_math.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace engine::ui {
class RectTransform;
}

namespace Halcyon::UI::Chest {

std::shared_ptr<const engine::AnimatorController> ChestAnimatorController();

// Lays the picture out under `parent`; returns its animator (the light's switch is beside it).
engine::Animator& BuildChestPicture(engine::ui::RectTransform& parent, engine::Vector2 position);

}  // namespace Halcyon::UI::Chest
