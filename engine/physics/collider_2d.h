#pragma once
// Collider2D and its two shapes, CircleCollider2D and BoxCollider2D: what takes part in trigger
// contacts, crowd separation and overlap queries.
//
// A collider joins the current PhysicsWorld2D while it is enabled on an active object and
// leaves it when disabled, deactivated or destroyed; leaving ends its trigger contacts at once,
// with OnTriggerExit2D on both sides. Its layer is its object's layer. It belongs to the
// Rigidbody2D on the same object, or, without one, stands still as a static collider.
// Size, offset and shape follow the object's transform (rotation and scale included).

#include "engine/core/component.h"
#include "engine/core/vector_math.h"
#include "engine/physics/shapes_2d.h"

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger() const { return shape_.isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vector2 offset() const { return shape_.offset; }
    void SetOffset(Vector2 offset);
    // World bounds at the transform's current placement.
    Rect bounds() const;
    // The body this collider moves with, if it is in the world and has one.
    Rigidbody2D* attachedRigidbody() const;

    const ColliderShape& shape() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider2D(ColliderShape shape);
    // Settles a change of shape_ with the world.
    void ShapeChanged();
    // True when the value is a usable length; otherwise logs why it is refused.
    bool CheckLength(const char* what, float value) const;

    ColliderShape shape_;

private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
    uint32_t slot_ = 0;
};

class CircleCollider2D final : public Collider2D {
public:
    struct Settings {
        float radius = 0.5f;  // = 0.5  in the object's local units
        Vector2 offset{};     // = (0, 0)
        bool isTrigger = false;  // = false  solid
    };
    explicit CircleCollider2D(Settings settings);
    CircleCollider2D() : CircleCollider2D(Settings{}) {}
    // A bad radius from the settings is reported here, where the object has a name, and zeroed.
    void Awake() override;

    float radius() const { return shape_.radius; }
    // Negative or non-finite radii are refused with a logged error.
    void SetRadius(float radius);
};

class BoxCollider2D final : public Collider2D {
public:
    struct Settings {
        Vector2 size{1, 1};   // = (1, 1)  full width and height, local units
        Vector2 offset{};     // = (0, 0)
        bool isTrigger = false;  // = false  solid
    };
    explicit BoxCollider2D(Settings settings);
    BoxCollider2D() : BoxCollider2D(Settings{}) {}
    // A bad size from the settings is reported here, where the object has a name, and zeroed.
    void Awake() override;

    Vector2 size() const { return shape_.size; }
    // Negative or non-finite sizes are refused with a logged error.
    void SetSize(Vector2 size);
};

}  // namespace engine
