/*
 * Keeps the transform tree: local position, rotation and scale per object, with a world matrix
 * computed on demand. Setters store local values and call MarkDirty(); localToWorld() rebuilds the
 * cached matrix when it is next read, parents first. The cache relies on one rule, that a dirty
 * transform has no clean descendants. Reparenting goes through SetParent(), which also keeps the
 * scene's root list and object ownership in step.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// Applies o first, then this. For a parent at x = 10 with scale 2 and a child at x = 3, tx is 2 *
// 3 + 0 + 10 = 16.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = determinant();
    // The all-zero result maps points to (0, 0), where the division below would give infinities.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};  // a zero scale has no inverse
    float inv = 1 / det;
    float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Transform::MarkDirty() {
    ++version_;
    // The rule holds because localToWorld() cleans a parent before its child. The descendants'
    // version_ does not rise on such a call.
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

const Affine2D& Transform::localToWorld() const {
    if (dirty_) {
        // Most objects never turn: no sine or cosine for them.
        float r = localRotation_ * kDeg2Rad, cs = r == 0 ? 1 : std::cos(r), sn = r == 0 ? 0 : std::sin(r);
        Affine2D local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
                       localPosition_.x, localPosition_.y};
        world_ = parent_ ? parent_->localToWorld() * local : local;
        // Depth is a plain sum up the parent chain; rotation and scale do not touch it.
        worldZ_ = (parent_ ? parent_->position().z : 0) + localPosition_.z;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    // A root's world position is its local one. Read without refreshing the cached matrix, so a
    // root that is only moved and asked where it is (a walking enemy between two drawn frames)
    // stays dirty and its next move need not visit its children again.
    if (!parent_) return localPosition_;
    const Affine2D& m = localToWorld();
    return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) return SetLocalPosition(world);
    Vector2 local = parent_->worldToLocal().TransformPoint(world);
    SetLocalPosition({local.x, local.y, world.z - parent_->position().z});
}

float Transform::rotation() const { return (parent_ ? parent_->rotation() : 0) + localRotation_; }

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0));
}

// Multiplies the scales per axis and ignores rotation, so under a rotated parent with unequal
// scale it only approximates the real matrix.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = localToWorld().TransformPoint(local);
    return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = worldToLocal().TransformPoint(world);
    return {p.x, p.y, world.z - position().z};
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Vector2::Rotate(local, rotation()); }
Vector2 Transform::InverseTransformDirection(Vector2 world) const { return Vector2::Rotate(world, -rotation()); }

// Counts a transform as its own child, so SetParent() also refuses to parent an object to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return size_t(std::find(s.begin(), s.end(), this) - s.begin());
    }
    auto& roots = gameObject().scene().roots_;
    return size_t(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

namespace {
template <class T>
void MoveInVector(std::vector<T*>& v, T* item, size_t index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    // The index counts positions after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
    // Larger values, such as SIZE_MAX from SetAsLastSibling(), clamp to the end.
    v.insert(v.begin() + std::ptrdiff_t(std::min(index, v.size())), item);
}
}  // namespace

void Transform::SetSiblingIndex(size_t index) {
    if (parent_)
        MoveInVector(parent_->children_, this, index);
    else
        MoveInVector(gameObject().scene().roots_, &gameObject(), index);
    ++version_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

// Adds no root entry and does not call MarkDirty(); the caller must finish the move or delete the
// object.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + gameObject().name() + "' a child of its own descendant '" +
                   parent->gameObject().name() + "'");
        return;
    }
    // World values are read before the links change, while they still describe the old place.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();

    GameObject& self = gameObject();
    // Unlink before adopting: AdoptSubtree() changes self.scene(), and RemoveRoot() on the new
    // scene would leave a stale pointer in the old one's roots_.
    if (parent_)
        DetachFromParent();
    else
        self.scene().RemoveRoot(self);
    if (parent) {
        Scene& target = parent->gameObject().scene();
        if (&target != &self.scene()) target.AdoptSubtree(self);
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        self.scene().AddRoot(self);
    }
    MarkDirty();

    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 3 under a parent scale of 2 becomes 1.5 locally. Under a zero parent
        // scale no local value can restore it, so the world scale is stored as it is.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localRotation_ = worldRot - (parent ? parent->rotation() : 0);
        MarkDirty();
        SetPosition(worldPos);
    }
    self.RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child of that name and does not go back: if it lacks the rest of the
        // path, a later sibling of the same name is not tried.
        for (Transform* child : at->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
