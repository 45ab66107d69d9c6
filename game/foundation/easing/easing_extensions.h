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
// Materials and property blocks are not scene objects: their tweens share them instead, so they
// stay alive while tweened. A property given by name is turned into its id once, at the call.
// The alpha shortcuts re-read red, green and blue at every step: a colour change made meanwhile
// by other code survives, only alpha is animated.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class AudioSource;
class Material;
class MaterialPropertyBlock;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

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

// The anchored position, with the depth read at the call kept throughout.
IEasingCoroutine DoAnchorPosition(engine::ui::RectTransform& rect, engine::Vector2 targetPosition, float duration,
                                  float delay = 0);
IEasingCoroutine DoSizeDelta(engine::ui::RectTransform& rect, engine::Vector2 targetSizeDelta, float duration,
                             float delay = 0);

// The block's colour under that property; the caller applies the block to its renderers.
IEasingCoroutine DoColor(std::shared_ptr<engine::MaterialPropertyBlock> block, std::string_view property,
                         engine::Color color, float duration, float delay = 0);
IEasingCoroutine DoColor(std::shared_ptr<engine::Material> material, std::string_view property, engine::Color color,
                         float duration, float delay = 0);
IEasingCoroutine DoColor(std::shared_ptr<engine::Material> material, int propertyId, engine::Color color,
                         float duration, float delay = 0);
IEasingCoroutine DoFloat(std::shared_ptr<engine::Material> material, std::string_view property, float value,
                         float duration, float delay = 0);
IEasingCoroutine DoFloat(std::shared_ptr<engine::Material> material, int propertyId, float value, float duration,
                         float delay = 0);

// Alpha of the sprite's colour.
IEasingCoroutine DoAlpha(engine::SpriteRenderer& spriteRenderer, float targetAlpha, float duration, float delay = 0);
// Alpha of the graphic's colour.
IEasingCoroutine DoAlpha(engine::ui::Graphic& graphic, float targetAlpha, float duration, float delay = 0);
// The group's alpha, which multiplies all its children's.
IEasingCoroutine DoAlpha(engine::ui::CanvasGroup& canvasGroup, float targetAlpha, float duration, float delay = 0);
IEasingCoroutine DoVolume(engine::AudioSource& audioSource, float targetVolume, float duration, float delay = 0);

// Stops the task when the handle is active; an empty or ended handle is fine.
void StopIfExists(const IEasingCoroutine& coroutine);
// Room for at least `count` tweens of each kind these functions start (floats, colours,
// vectors) to start at once without allocating.
void ReserveTweens(std::size_t count);
// The handle is not empty and its task is active.
bool ExistsAndActive(const IEasingCoroutine& coroutine);

}  // namespace Halcyon::Easing::EasingExtensions
