#pragma once
// Transform: position, rotation about z and scale of a GameObject, relative to its parent, and
// the hierarchy itself (parent, ordered children).
//
// World values are derived from a cached 2D affine matrix that is recomputed lazily after a
// local value of the transform or of an ancestor changed. World z is the parent's world z plus
// the local z. Rotation is in degrees, counter-clockwise.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace engine {

// Maps local to world: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 TransformPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 TransformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    float determinant() const { return a * d - b * c; }
};

class Transform final : public Component {
public:
    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the hierarchy (exact unless a rotated parent is scaled unevenly).
    Vector3 lossyScale() const;
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    const Affine2D& localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Rotation only, as engines define directions.
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 InverseTransformDirection(Vector2 world) const;
    Vector2 right() const { return TransformDirection({1, 0}); }
    Vector2 up() const { return TransformDirection({0, 1}); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when worldPositionStays, else the local ones.
    // Refuses (logged) to make an object its own ancestor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    // Descendant by "name" or "child/grandchild" path, inactive ones included.
    Transform* Find(std::string_view path) const;

    // Bumped whenever the world matrix may have changed; lets caches compare cheaply.
    uint32_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();

    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Affine2D world_;
    mutable float worldZ_ = 0;
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

}  // namespace engine
