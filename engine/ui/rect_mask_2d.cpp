/*
 * Computes the rectangle a mask leaves visible and keeps the mask registered with its object's
 * RectTransform from Awake to OnDestroy.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Rect RectMask2D::visibleRect() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    return PaddedRect(rect ? rect->rect() : Rect{});
}

Rect RectMask2D::PaddedRect(const Rect& r) const {
    // The far edge never passes the near one: paddings of 70 and 50 on a width of 100 give an
    // empty rectangle at 70, not a negative width.
    float x0 = r.x + padding_.left, x1 = std::max(x0, r.xMax() - padding_.right);
    float y0 = r.y + padding_.bottom, y1 = std::max(y0, r.yMax() - padding_.top);
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectMask2D::Awake() { RectTransform::RegisterPart(gameObject(), &RectTransform::UiParts::mask, this); }

void RectMask2D::OnDestroy() { RectTransform::UnregisterPart(gameObject(), &RectTransform::UiParts::mask, this); }

}  // namespace engine::ui
