/*
 * Turns a request to animate one property into a scheduled tween. Each shortcut reads the current
 * value, picks the tween kind that matches the value's type and supplies a small closure that
 * writes a step back. Scene objects go through Animate, which ties the tween to the object's
 * existence; materials and property blocks go through AnimateShared, which keeps them alive
 * instead. Both hand the tween to EasingManager, so an EasingManager must exist first, otherwise
 * the returned handle is empty. Nothing here stops an earlier tween of the same property: both
 * would write until one ends, so callers stop the old one first.
 */
#include "game/foundation/easing/easing_extensions.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/easing/easing_coroutine.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/extensions/color_extensions.h"
#include "game/foundation/extensions/sprite_renderer_extensions.h"

namespace Halcyon::Easing::EasingExtensions {
namespace {

// Starts a tween of kind Tween whose steps call write(object, value), bound to the object. The
// binding ends the tween before a step once the object is gone, so the closure may keep a plain
// pointer (small enough for std::function to hold without allocating).
template <class Tween, class Object, class Value, class Write>
IEasingCoroutine Animate(Object& object, Value from, Value to, float duration, float delay, Write write) {
    // The closure is mutable because a write function may keep state between steps, as the homing
    // DoPosition does with the last position it saw.
    auto tween = std::make_unique<Tween>(from, to, duration, delay,
                                         [target = &object, write](Value value) mutable { write(*target, value); });
    // Binding has to come before the start, because starting runs the first step at once: with a
    // duration of 0 the target value is written inside the next call.
    tween->BindTo(object);
    return EasingManager::StartCustomCoroutine(std::move(tween));
}

// A null material or block is the caller's error: logged, and nothing is started.
bool Given(const void* shared, const char* operation, const char* what) {
    // Callers test this before they read the start value, since that read dereferences the
    // pointer. The two names only shape the message, for example "EasingExtensions::DoFloat was
    // given no material: nothing was tweened".
    if (shared) return true;
    engine::Log::Error(std::string("EasingExtensions::") + operation + " was given no " + what +
                       ": nothing was tweened");
    return false;
}

// Starts a tween of kind Tween whose steps call write(shared, value); the tween shares the
// object it writes to (held by the tween, so the closure stays small and allocates nothing).
template <class Tween, class Shared, class Value, class Write>
IEasingCoroutine AnimateShared(std::shared_ptr<Shared> shared, Value from, Value to, float duration, float delay,
                               Write write) {
    // The plain pointer is taken while `shared` still owns the object; the line that hands
    // ownership to the tween empties `shared`.
    auto tween = std::make_unique<Tween>(from, to, duration, delay,
                                         [target = shared.get(), write](Value value) { write(*target, value); });
    // From here the tween's share keeps the closure's pointer valid, even if the caller drops its
    // own. It must be in place before the start, which may already write.
    tween->Hold(std::move(shared));
    return EasingManager::StartCustomCoroutine(std::move(tween));
}

}  // namespace

IEasingCoroutine DoPosition(engine::Transform& transform, engine::Vector3 targetPosition, float duration,
                            float delay) {
    // The start is captured by value, so moving the transform by other means during the tween does
    // not shift the path: the next step overwrites that move.
    return Animate<VectorEasingCoroutine3>(transform, transform.position(), targetPosition, duration, delay,
                                           [](engine::Transform& t, engine::Vector3 p) { t.SetPosition(p); });
}

IEasingCoroutine DoPosition(engine::Transform& transform, engine::Transform& targetTransform, float duration,
                            float delay) {
    // The end point may move, so the tween carries only the fraction from 0 to 1 and the position
    // is worked out anew at each step. It is bound to the mover alone, so losing the target does
    // not end it.
    engine::Vector3 start = transform.position();
    engine::Ref<engine::Transform> target = targetTransform;
    // Read at the call so that there is a destination even if the target is destroyed before the
    // first value is delivered, for instance during a delay.
    engine::Vector3 lastSeen = targetTransform.position();
    return Animate<FloatEasingCoroutine>(transform, 0.0f, 1.0f, duration, delay,
                                         [start, target, lastSeen](engine::Transform& t, float v) mutable {
                                             // With a start of x = 0 and the target at 10, v = 0.5
                                             // gives 5; if the target then moves to 20, v = 1
                                             // gives 20. Once the target is gone, `lastSeen` keeps
                                             // its latest value.
                                             if (target) lastSeen = target->position();
                                             t.SetPosition(start + (lastSeen - start) * v);
                                         });
}

IEasingCoroutine DoLocalScale(engine::Transform& transform, engine::Vector3 targetScale, float duration,
                              float delay) {
    return Animate<VectorEasingCoroutine3>(transform, transform.localScale(), targetScale, duration, delay,
                                           [](engine::Transform& t, engine::Vector3 s) { t.SetLocalScale(s); });
}

IEasingCoroutine DoAnchorPosition(engine::ui::RectTransform& rect, engine::Vector2 targetPosition, float duration,
                                  float delay) {
    // The same z is used at both ends, so the blend leaves it unchanged: from (10, 20, 5) to a
    // target of (30, 40), halfway is (20, 30, 5). Since each step writes all three components, a
    // depth set by other code meanwhile is overwritten.
    engine::Vector3 from = rect.anchoredPosition3D();
    return Animate<VectorEasingCoroutine3>(rect, from, engine::Vector3{targetPosition.x, targetPosition.y, from.z},
                                           duration, delay, [](engine::ui::RectTransform& r, engine::Vector3 p) {
                                               r.SetAnchoredPosition3D(p);
                                           });
}

IEasingCoroutine DoSizeDelta(engine::ui::RectTransform& rect, engine::Vector2 targetSizeDelta, float duration,
                             float delay) {
    return Animate<VectorEasingCoroutine2>(rect, rect.sizeDelta(), targetSizeDelta, duration, delay,
                                           [](engine::ui::RectTransform& r, engine::Vector2 s) { r.SetSizeDelta(s); });
}

IEasingCoroutine DoColor(std::shared_ptr<engine::MaterialPropertyBlock> block, std::string_view property,
                         engine::Color color, float duration, float delay) {
    if (!Given(block.get(), "DoColor", "property block")) return {};
    int id = engine::Shader::PropertyToID(property);
    // Read in a statement of its own, before the call below moves the pointer away: within one
    // argument list the order of evaluation is not fixed, and `block` could already be empty.
    engine::Color from = block->GetColor(id);
    return AnimateShared<ColorEasingCoroutine>(
        std::move(block), from, color, duration, delay,
        [id](engine::MaterialPropertyBlock& b, engine::Color c) { b.SetColor(id, c); });
}

IEasingCoroutine DoColor(std::shared_ptr<engine::Material> material, std::string_view property, engine::Color color,
                         float duration, float delay) {
    // The null check is left to the overload that takes an id, so a missing material is logged
    // once, whichever form was called.
    return DoColor(std::move(material), engine::Shader::PropertyToID(property), color, duration, delay);
}

IEasingCoroutine DoColor(std::shared_ptr<engine::Material> material, int propertyId, engine::Color color,
                         float duration, float delay) {
    if (!Given(material.get(), "DoColor", "material")) return {};
    // The tween writes to this very material, not to a copy, so whoever else shares it sees the
    // colour change too.
    engine::Color from = material->GetColor(propertyId);
    return AnimateShared<ColorEasingCoroutine>(
        std::move(material), from, color, duration, delay,
        [propertyId](engine::Material& m, engine::Color c) { m.SetColor(propertyId, c); });
}

IEasingCoroutine DoFloat(std::shared_ptr<engine::Material> material, std::string_view property, float value,
                         float duration, float delay) {
    return DoFloat(std::move(material), engine::Shader::PropertyToID(property), value, duration, delay);
}

IEasingCoroutine DoFloat(std::shared_ptr<engine::Material> material, int propertyId, float value, float duration,
                         float delay) {
    if (!Given(material.get(), "DoFloat", "material")) return {};
    // Like the colour above, the start value must be read before the pointer is moved into the
    // tween.
    float from = material->GetFloat(propertyId);
    return AnimateShared<FloatEasingCoroutine>(
        std::move(material), from, value, duration, delay,
        [propertyId](engine::Material& m, float v) { m.SetFloat(propertyId, v); });
}

IEasingCoroutine DoAlpha(engine::SpriteRenderer& spriteRenderer, float targetAlpha, float duration, float delay) {
    // Nothing here clamps the alpha: an easing that overshoots, such as BackOut from 0 to 1,
    // passes values above 1 to the setter before the final 1.
    return Animate<FloatEasingCoroutine>(spriteRenderer, spriteRenderer.color().a, targetAlpha, duration, delay,
                                         [](engine::SpriteRenderer& s, float a) {
                                             Extensions::SpriteRendererExtensions::SetAlpha(s, a);
                                         });
}

IEasingCoroutine DoAlpha(engine::ui::Graphic& graphic, float targetAlpha, float duration, float delay) {
    return Animate<FloatEasingCoroutine>(graphic, graphic.color().a, targetAlpha, duration, delay,
                                         [](engine::ui::Graphic& g, float a) {
                                             Extensions::ColorExtensions::SetAlpha(g, a);
                                         });
}

IEasingCoroutine DoAlpha(engine::ui::CanvasGroup& canvasGroup, float targetAlpha, float duration, float delay) {
    // A group has an alpha of its own, so there is no colour to read back and preserve at each
    // step.
    return Animate<FloatEasingCoroutine>(canvasGroup, canvasGroup.alpha(), targetAlpha, duration, delay,
                                         [](engine::ui::CanvasGroup& g, float a) { g.SetAlpha(a); });
}

IEasingCoroutine DoVolume(engine::AudioSource& audioSource, float targetVolume, float duration, float delay) {
    // Only the volume is written: a fade to 0 does not stop the source, which is left to the
    // caller, for example in a finish action.
    return Animate<FloatEasingCoroutine>(audioSource, audioSource.volume(), targetVolume, duration, delay,
                                         [](engine::AudioSource& a, float v) { a.SetVolume(v); });
}

void ReserveTweens(std::size_t count) {
    // Memory is reserved by object size, and the kinds differ in the values they store. A new
    // tween kind used by these shortcuts has to join this list to be covered by the reservation.
    for (std::size_t size : {sizeof(FloatEasingCoroutine), sizeof(ColorEasingCoroutine), sizeof(VectorEasingCoroutine2),
                             sizeof(VectorEasingCoroutine3)})
        EmptyCoroutine::ReserveMemory(size, count);
}

void StopIfExists(const IEasingCoroutine& coroutine) {
    // A slot's generation moves on when its task ends, so an old handle does not match a later
    // task in the same slot. Callers can therefore keep a handle and pass it here without tracking
    // whether the tween has finished.
    if (coroutine.IsActive()) coroutine.Stop();
}

bool ExistsAndActive(const IEasingCoroutine& coroutine) { return coroutine.IsActive(); }

}  // namespace Halcyon::Easing::EasingExtensions
