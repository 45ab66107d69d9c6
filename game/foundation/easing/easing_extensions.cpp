#include "game/foundation/easing/easing_extensions.h"

#include <memory>

#include "engine/core/transform.h"
#include "game/foundation/easing/easing_coroutine.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Easing::EasingExtensions {
namespace {

// Starts a tween of kind Tween whose steps call write(object, value), bound to the object.
template <class Tween, class Object, class Value, class Write>
IEasingCoroutine Animate(Object& object, Value from, Value to, float duration, float delay, Write write) {
    engine::Ref<Object> ref = object;
    auto tween = std::make_unique<Tween>(from, to, duration, delay, [ref, write](Value value) mutable { write(*ref, value); });
    tween->BindTo(object);
    return EasingManager::StartCustomCoroutine(std::move(tween));
}

}  // namespace

IEasingCoroutine DoPosition(engine::Transform& transform, engine::Vector3 targetPosition, float duration,
                            float delay) {
    return Animate<VectorEasingCoroutine3>(transform, transform.position(), targetPosition, duration, delay,
                                           [](engine::Transform& t, engine::Vector3 p) { t.SetPosition(p); });
}

IEasingCoroutine DoPosition(engine::Transform& transform, engine::Transform& targetTransform, float duration,
                            float delay) {
    engine::Vector3 start = transform.position();
    engine::Ref<engine::Transform> target = targetTransform;
    engine::Vector3 lastSeen = targetTransform.position();
    return Animate<FloatEasingCoroutine>(transform, 0.0f, 1.0f, duration, delay,
                                         [start, target, lastSeen](engine::Transform& t, float v) mutable {
                                             if (target) lastSeen = target->position();
                                             t.SetPosition(start + (lastSeen - start) * v);
                                         });
}

IEasingCoroutine DoLocalScale(engine::Transform& transform, engine::Vector3 targetScale, float duration,
                              float delay) {
    return Animate<VectorEasingCoroutine3>(transform, transform.localScale(), targetScale, duration, delay,
                                           [](engine::Transform& t, engine::Vector3 s) { t.SetLocalScale(s); });
}

void StopIfExists(const IEasingCoroutine& coroutine) {
    if (coroutine.IsActive()) coroutine.Stop();
}

bool ExistsAndActive(const IEasingCoroutine& coroutine) { return coroutine.IsActive(); }

}  // namespace Halcyon::Easing::EasingExtensions
