#pragma once
// The canvas walk: one pass over a root canvas's tree in drawing order (a parent before its
// children, siblings in order), resolving the layout top-down and carrying what ancestors impose
// on the objects below them. Drawing and raycasting are both visitors of this walk, so the object
// a pointer hits is the one drawn on top. Inactive objects, and disabled canvases nested in the
// tree, are skipped with their subtrees.

#include <optional>

#include "engine/core/vector_math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

// What the CanvasGroups above (and on) an object impose on it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct UiNode {
    RectTransform& rect;
    Rect localRect;
    Graphic* graphic;        // the live graphic on the object, or null
    Selectable* selectable;  // the live selectable on the object, or null
    GroupState group;
    std::optional<PixelRect> clip;  // screen pixels left visible by the masks above the object
};

class UiVisitor {
public:
    virtual void Visit(const UiNode& node) = 0;

protected:
    ~UiVisitor() = default;
};

void WalkCanvas(Canvas& root, UiVisitor& visitor);

}  // namespace engine::ui
