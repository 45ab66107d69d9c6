/*
 * Computes each rectangle from its parent's rectangle and the anchors, pivot, offset and size, and
 * writes the resulting position to the Transform. Since other code may move the Transform
 * directly, the last position written is remembered, and a difference is read back as a new
 * anchored position before anything is placed. Setters do this for their own object, while
 * ResolveChain does it from the top ancestor down. A root canvas stands outside the scheme and
 * sizes its own rectangle.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

template <class Change>
void RectTransform::Edit(Change change) {
    if (drivingCanvas()) {  // the canvas places its root; the values wait for it to be nested
        change();
        return;
    }
    Rect parent = ParentRect();
    // Must come before the change: a move made directly on the Transform is measured against the
    // old anchors and would otherwise be overwritten by Place.
    Absorb(parent);
    change();
    Place(parent);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Edit([&] { anchorMin_ = anchor; });
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    Edit([&] { anchorMax_ = anchor; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change within one edit, so the object is placed once and not at a position
    // halfway.
    Edit([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 pivot) {
    Edit([&] { pivot_ = pivot; });
}
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Edit([&] { anchoredPosition_ = position; });
}
void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    Edit([&] {
        anchoredPosition_ = position;
        depth_ = position.z;
    });
}
void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Edit([&] { sizeDelta_ = sizeDelta; });
}

// The rectangle's lower-left corner measured from the lower-left anchor; offsetMax is the same for
// the upper-right pair. The parent's size cancels out.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 offset) {
    Edit([&] {
        // Moves one corner and leaves the other. With size delta 100, pivot 0.5 and position 0,
        // changing the offset from -50 to -30 gives size delta 80 and position 10, and offsetMax
        // stays 50.
        Vector2 move = offset - offsetMin();
        sizeDelta_ -= move;
        anchoredPosition_ += Mul(move, Vector2::one() - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Edit([&] {
        Vector2 move = offset - offsetMax();
        sizeDelta_ += move;
        anchoredPosition_ += Mul(move, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentRect().size();
    Vector2 delta = sizeDelta_;
    // The anchors already contribute their share of the parent, so only the rest is stored. For a
    // size of 150 in a parent of 400 with anchors at 0.25 and 0.75, the delta is 150 - 200 = -50.
    if (axis == Axis::Horizontal) delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

// The pivot is the local origin: a size of 100 x 40 with pivot (0.5, 0) starts at (-50, 0).
Rect RectTransform::LocalRect(const Rect& parentRect) const {
    Vector2 size = Mul(anchorMax_ - anchorMin_, parentRect.size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point, in the parent's local space, that anchoredPosition_ is measured from: the pivot's
// place between the two anchors.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 origin{parentRect.x, parentRect.y};
    Vector2 min = origin + Mul(anchorMin_, parentRect.size());
    Vector2 max = origin + Mul(anchorMax_, parentRect.size());
    return min + Mul(max - min, pivot_);
}

// Looks at the direct parent only. A plain object in between counts as no parent rectangle, and
// its children are laid out in an empty one.
RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::drivingCanvas() const {
    // Once awake the canvas has registered (or will, the moment one is added); before, in a
    // scene still being built, it has to be looked for.
    Canvas* canvas = parts_.canvas ? parts_.canvas : awake_ ? nullptr : gameObject().GetComponent<Canvas>();
    // A nested canvas does not drive its object, which is then laid out by its anchors.
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect{};
}

// Recomputed up the ancestors at each call and writes nothing, so it gives the size without
// updating positions.
Rect RectTransform::rect() const {
    if (Canvas* canvas = drivingCanvas()) {
        Vector2 size = canvas->size();
        return {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    return LocalRect(ParentRect());
}

void RectTransform::Absorb(const Rect& parentRect) {
    Vector3 local = transform().localPosition();
    // Before the first Place the Transform holds nothing of ours to compare with, so the stored
    // values win.
    if (!resolved_ || local == written_) return;
    anchoredPosition_ = Vector2(local) - AnchorReference(parentRect);
    depth_ = local.z;
    written_ = local;
}

void RectTransform::Place(const Rect& parentRect) {
    Vector2 reference = AnchorReference(parentRect);
    Vector3 target{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, depth_};
    // An unchanged position is not set again, though it is still recorded below so that Absorb
    // does not take it for an outside move.
    if (!resolved_ || transform().localPosition() != target) transform().SetLocalPosition(target);
    written_ = target;
    resolved_ = true;
}

Rect RectTransform::Resolve(const Rect& parentRect) {
    Absorb(parentRect);
    Place(parentRect);
    return LocalRect(parentRect);
}

// Parents are resolved before children because each placement needs the parent's rectangle, and
// world positions depend on all ancestors.
Rect RectTransform::ResolveChain() {
    if (Canvas* canvas = drivingCanvas()) return canvas->ResolveRoot();
    RectTransform* parent = parentRectTransform();
    return Resolve(parent ? parent->ResolveChain() : Rect{});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Rect r = ResolveChain();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.xMax(), r.y, 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.x, r.yMax(), 0})};
}

std::optional<Vector2> RectTransform::ScreenCenter() {
    Canvas* canvas = rootCanvas();
    if (!canvas) return std::nullopt;
    Rect r = ResolveChain();
    return canvas->WorldToScreenPoint(transform().TransformPoint(r.center()));
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPoint) {
    Canvas* canvas = rootCanvas();
    if (!canvas) return std::nullopt;
    // The inverse transform uses the current positions, so pending layout must be written first.
    ResolveChain();
    return Vector2(transform().InverseTransformPoint(canvas->ScreenToWorldPoint(screenPoint)));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    std::optional<Vector2> local = ScreenPointToLocal(screenPoint);
    // ScreenPointToLocal has just resolved the chain, so rect() and the local point agree. Without
    // a root canvas the answer is false.
    return local && rect().Contains(*local);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::FindOn(GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform& RectTransform::Require(GameObject& object) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    ResolveChain();
    // Set only after resolving: until then drivingCanvas still searches the object for a canvas
    // that has not registered.
    awake_ = true;
}

RectTransform& CreateUiObject(std::string name, RectTransform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
