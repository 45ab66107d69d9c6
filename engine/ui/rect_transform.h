#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle, as engine users know
// it. Anchors are normalised corners of the parent rectangle; the pivot is the normalised point of
// this rectangle that the anchored position places, measured from the anchor reference point (the
// point of the anchor rectangle at the pivot's fractions); the size is the distance between the
// anchors plus the size delta. Local rectangles are relative to the pivot, in canvas units.
//
// It drives its object's Transform: the local position follows the layout whenever the layout is
// resolved (on each setter, each canvas walk for drawing or raycasting, and each world query). A
// local position written to the Transform by other code (a reset, a reparent that keeps the world
// position) is taken back into the anchored position, so the two stay views of one state.
// Rotation and scale remain the Transform's own. The root of a canvas is sized and placed by its
// Canvas. World corners go counter-clockwise from the bottom-left, as the draw list's quads do.

#include <array>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class RectMask2D;
class Selectable;

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position);
    // The anchored position with its depth, the object's local z.
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, depth_}; }
    void SetAnchoredPosition3D(Vector3 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);
    // Edges relative to the anchors: the lower-left corner from anchorMin, the upper-right from
    // anchorMax. Setting one moves that edge only.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Gives the rectangle that size along one axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Local rectangle relative to the pivot, against the current parent rectangle.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // World queries resolve the layout of this object and its ancestors first.
    std::array<Vector3, 4> GetWorldCorners();
    // The middle of the rectangle in screen pixels (bottom-left origin); none when the object is
    // not under a canvas.
    std::optional<Vector2> ScreenCenter();
    // A screen point in this rectangle's local coordinates; none when the object is not under a
    // canvas.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint);
    bool ContainsScreenPoint(Vector2 screenPoint);

    // The outermost canvas above this object (or on it), or null.
    Canvas* rootCanvas() const;

    // The object's RectTransform, added when missing (every UI part needs one).
    static RectTransform& Require(GameObject& object);

    // Applies the layout of an object below a canvas's root against its parent's rectangle and
    // returns this rectangle; the canvas walk calls it top-down with the parent's result.
    Rect Resolve(const Rect& parentRect);
    // Resolves this object and its ancestors, root first, and returns this rectangle.
    Rect ResolveChain();

    // The UI parts on the object, registered by them when they wake up, so the canvas walk needs
    // no component search per object and frame.
    struct UiParts {
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        RectMask2D* mask = nullptr;
        Selectable* selectable = nullptr;
    };
    const UiParts& parts() const { return parts_; }
    // A part claims its slot when it wakes up (false when another part holds it) and frees it
    // when destroyed.
    template <class Part>
    static bool RegisterPart(GameObject& object, Part* UiParts::*slot, Part* part) {
        Part*& held = Require(object).parts_.*slot;
        if (held && held != part) return false;
        held = part;
        return true;
    }
    template <class Part>
    static void UnregisterPart(GameObject& object, Part* UiParts::*slot, Part* part) {
        if (RectTransform* rect = FindOn(object); rect && rect->parts_.*slot == part) rect->parts_.*slot = nullptr;
    }

    void Awake() override;

private:
    static RectTransform* FindOn(GameObject& object);

    Rect LocalRect(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    RectTransform* parentRectTransform() const;
    // The canvas that sizes and places this object as its root, or null.
    Canvas* drivingCanvas() const;
    // Takes back a local position written by other code, before a setter changes the layout.
    void Absorb(const Rect& parentRect);
    void Place(const Rect& parentRect);
    template <class Change>
    void Edit(Change change);

    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
    Vector2 anchoredPosition_;
    float depth_ = 0;
    Vector2 sizeDelta_ = {100, 100};  // = 100x100  a new UI object's size, as engines make them
    Vector3 written_;                 // the local position last given to the Transform
    bool resolved_ = false;           // the Transform has been given a local position
    bool awake_ = false;

    UiParts parts_;
};

// A new active UI object: a GameObject with a RectTransform, under parent when given.
RectTransform& CreateUiObject(std::string name, RectTransform* parent = nullptr);

}  // namespace engine::ui
