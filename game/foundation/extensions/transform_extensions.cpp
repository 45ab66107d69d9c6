/*
 * Puts a transform back to rest with three setter calls and returns the reference it was given, so
 * calls can be chained.
 */
#include "game/foundation/extensions/transform_extensions.h"

#include "engine/core/transform.h"

namespace Halcyon::Extensions::TransformExtensions {

engine::Transform& ResetLocal(engine::Transform& transform) {
    transform.SetLocalPosition(engine::Vector3::zero());
    transform.SetLocalRotation(0);
    transform.SetLocalScale(engine::Vector3::one());
    return transform;
}

engine::Transform& ResetGlobal(engine::Transform& transform) {
    transform.SetPosition(engine::Vector3::zero());
    transform.SetRotation(0);
    // Scale is reset relative to the parent here too, so a scaled parent still affects the
    // object's size.
    transform.SetLocalScale(engine::Vector3::one());
    return transform;
}

}  // namespace Halcyon::Extensions::TransformExtensions
