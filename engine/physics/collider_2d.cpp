/*
 * Holds a collider's shape and keeps the physics world informed of it. Enabling hands the collider
 * to the current world, which sets world_; while that pointer is set, shape changes and disabling
 * are passed on, and without it they stay local. Setters that take numbers check them before
 * touching shape_, then call ShapeChanged so the world's copy follows.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

Collider2D::Collider2D(ColliderShape shape) : shape_(shape) {}

void Collider2D::SetIsTrigger(bool isTrigger) {
    shape_.isTrigger = isTrigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Error("Collider offset of '" + gameObject().name() + "' is not a finite vector; ignored");
        return;
    }
    shape_.offset = offset;
    ShapeChanged();
}

// Placed afresh from the transform on each call, so it works outside the world and may differ from
// where the last step placed the collider.
Rect Collider2D::bounds() const {
    const Affine2D& m = transform().localToWorld();
    return PlaceShape(shape_, OwnerPlacement::From(m), {m.tx, m.ty}).bounds();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return world_ ? world_->AttachedRigidbody(*this) : nullptr; }

void Collider2D::OnEnable() {
    PhysicsWorld2D* world = PhysicsWorld2D::current();
    if (!world) {
        Log::Warning("No physics world: the collider of '" + gameObject().name() + "' takes no part in physics");
        return;
    }
    world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    // Null when the collider was enabled without a world, or when the world was destroyed first
    // and cleared it.
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (world_) world_->ColliderShapeChanged(*this);
}

bool Collider2D::CheckLength(const char* what, float value) const {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Error(std::string("Collider ") + what + " of '" + gameObject().name() + "' must be a length >= 0, got " +
               std::to_string(value) + "; ignored");
    return false;
}

CircleCollider2D::CircleCollider2D(Settings s)
    : Collider2D({.kind = ShapeKind::Circle, .isTrigger = s.isTrigger, .offset = s.offset, .radius = s.radius}) {}

void CircleCollider2D::Awake() {
    if (!CheckLength("radius", shape_.radius)) shape_.radius = 0;
}

void CircleCollider2D::SetRadius(float radius) {
    if (!CheckLength("radius", radius)) return;
    shape_.radius = radius;
    ShapeChanged();
}

BoxCollider2D::BoxCollider2D(Settings s)
    : Collider2D({.kind = ShapeKind::Box, .isTrigger = s.isTrigger, .offset = s.offset, .size = s.size}) {}

void BoxCollider2D::Awake() {
    if (!CheckLength("width", shape_.size.x)) shape_.size.x = 0;
    if (!CheckLength("height", shape_.size.y)) shape_.size.y = 0;
}

void BoxCollider2D::SetSize(Vector2 size) {
    // Both sides are checked before either is stored, so a refused size leaves the old one whole.
    if (!CheckLength("width", size.x) || !CheckLength("height", size.y)) return;
    shape_.size = size;
    ShapeChanged();
}

}  // namespace engine
