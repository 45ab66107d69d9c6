/*
 * Links a graphic to the RectTransform of its object, which keeps the graphic registered from
 * Awake to OnDestroy, and turns local rectangles into transformed quads for the draw context.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Adds a RectTransform when the object has none, so even this const getter can change the object.
RectTransform& Graphic::rectTransform() const { return RectTransform::Require(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().rootCanvas(); }

void Graphic::Awake() {
    if (!RectTransform::RegisterPart(gameObject(), &RectTransform::UiParts::graphic, this))
        Log::Error("UI object '" + gameObject().name() + "' has two graphics; only the first is drawn");
}

void Graphic::OnDestroy() { RectTransform::UnregisterPart(gameObject(), &RectTransform::UiParts::graphic, this); }

void Graphic::PushQuad(const GraphicDrawArgs& args, const DrawStyle& style, Rect r, Rect uv, Color color) {
    const Affine2D& m = args.localToWorld;
    // Corners run from (x, y) along the x axis first, then round to (x, yMax).
    args.context.PushQuad(style,
                          {m.TransformPoint({r.x, r.y}), m.TransformPoint({r.xMax(), r.y}),
                           m.TransformPoint({r.xMax(), r.yMax()}), m.TransformPoint({r.x, r.yMax()})},
                          uv, color);
}

}  // namespace engine::ui
