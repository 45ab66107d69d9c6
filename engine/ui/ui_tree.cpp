/*
 * Walks a canvas tree by recursion. WalkCanvas resolves the root's rectangle and the group state
 * imposed from above it, then Walker::Node visits one object and calls itself for its children.
 * Group state and clip are passed by value, so what one branch changes does not reach its
 * siblings.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

template <class Part>
Part* Live(Part* part) {
    return part && part->isActiveAndEnabled() ? part : nullptr;
}

class Walker {
public:
    Walker(UiVisitor& visitor, const Affine2D& worldToScreen) : visitor_(visitor), worldToScreen_(worldToScreen) {}

    void Node(RectTransform& rect, const Rect& local, GroupState group, std::optional<PixelRect> clip) {
        const RectTransform::UiParts& parts = rect.parts();
        // Combined before the visit, so a group also affects the object it sits on.
        if (parts.group && parts.group->enabled()) group = parts.group->Combine(group);
        visitor_.Visit({rect, local, Live(parts.graphic), Live(parts.selectable), group, clip});
        // Read after the visit: a mask clips the children but not its own object's graphic. Nested
        // masks intersect, so the clip can only shrink on the way down.
        if (RectMask2D* mask = Live(parts.mask)) {
            PixelRect visible = ScreenRect(rect.transform(), mask->PaddedRect(local));
            clip = clip ? clip->Intersect(visible) : visible;
        }
        // Children are walked by index: a visitor never changes the tree, but stays safe if it did.
        const std::vector<Transform*>& children = rect.transform().children();
        for (size_t i = 0; i < children.size(); ++i) {
            GameObject& child = children[i]->gameObject();
            if (!child.activeInHierarchy()) continue;
            RectTransform* childRect = child.GetComponent<RectTransform>();
            // Without a RectTransform there is no rectangle to resolve, so the whole subtree is
            // left out.
            if (!childRect) continue;
            if (Canvas* nested = childRect->parts().canvas; nested && !nested->enabled()) continue;
            Node(*childRect, childRect->Resolve(local), group, clip);
        }
    }

private:
    // The whole screen pixels around a local rectangle.
    PixelRect ScreenRect(const Transform& t, const Rect& r) const {
        // All four corners are transformed because under rotation any of them can be the
        // outermost.
        const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        for (Vector2 c : corners) {
            Vector2 p = worldToScreen_.TransformPoint(t.localToWorld().TransformPoint(c));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Edges are rounded, not the size, so rectangles sharing an edge meet without a gap: 10.4
        // to 20.6 gives x 10 and width 11.
        int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
        return {x0, y0, std::max(0, int(std::lround(hi.x)) - x0), std::max(0, int(std::lround(hi.y)) - y0)};
    }

    UiVisitor& visitor_;
    Affine2D worldToScreen_;
};

}  // namespace

void WalkCanvas(Canvas& root, UiVisitor& visitor) {
    Rect local = root.ResolveRoot();
    const Transform* parent = root.transform().parent();
    // Starts at the parent because Node adds the root's own group itself.
    GroupState above = parent ? CanvasGroup::StateAt(*parent) : GroupState{};
    Walker(visitor, root.worldToScreen()).Node(RectTransform::Require(root.gameObject()), local, above, std::nullopt);
}

}  // namespace engine::ui
