#pragma once
// EasingExtensions: one-line tweens of one property of one engine object, from its value at the
// call to a target, and the two safe handle helpers:
//   scaleTween = EasingExtensions::DoLocalScale(transform, target, 0.2f).SetEasing(EasingType::BackOut);
//   EasingExtensions::StopIfExists(scaleTween);  // before the next tween of that property
//
// Every Do... reads the start value once, at the call (not when a delay ends), starts a tween with
// the scheduler's defaults (Linear, game time, no finish action), writes each step's value back to
// the same property of the same object, and returns the tween's handle. The tween is bound to
// the object: once the object is gone it ends, with a warning, instead of writing to it.

#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Transform;
}

namespace Halcyon::Easing::EasingExtensions {

// World position.
IEasingCoroutine DoPosition(engine::Transform& transform, engine::Vector3 targetPosition, float duration,
                            float delay = 0);
// Homes in on a transform that may itself move: each step puts the mover at
// start + (target's current position - start)·v, v tweened from 0 to 1 (not clamped), so it
// lands exactly on the target. Should the target be destroyed on the way, the mover goes on to
// where the target was last seen.
IEasingCoroutine DoPosition(engine::Transform& transform, engine::Transform& targetTransform, float duration,
                            float delay = 0);
IEasingCoroutine DoLocalScale(engine::Transform& transform, engine::Vector3 targetScale, float duration,
                              float delay = 0);

// Stops the task when the handle is active; an empty or ended handle is fine.
void StopIfExists(const IEasingCoroutine& coroutine);
// The handle is not empty and its task is active.
bool ExistsAndActive(const IEasingCoroutine& coroutine);

}  // namespace Halcyon::Easing::EasingExtensions
