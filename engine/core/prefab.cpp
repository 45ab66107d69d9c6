/*
 * Creates a root object and runs the stored builder on it inside an activation batch.
 */
#include "engine/core/prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"

namespace engine {

GameObject& Prefab::Instantiate(Transform* parent) const {
    // Closes on return, after the builder has finished, so the queued callbacks see the whole
    // tree.
    ActivationBatch batch;
    GameObject& root = GameObject::Create(name_, parent);
    if (build_) build_(root);
    return root;
}

GameObject& Prefab::Instantiate(Vector3 position, float rotation, Transform* parent) const {
    ActivationBatch batch;
    GameObject& root = GameObject::Create(name_, parent);
    // Placed before building, so the builder can read the final position.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (build_) build_(root);
    return root;
}

}  // namespace engine
