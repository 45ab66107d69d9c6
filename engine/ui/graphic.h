#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). A graphic fills its object's
// rectangle, in its colour times what the canvas walk imposes (group alpha, a Selectable's state
// tint); as a raycast target it catches the pointers over that rectangle (one graphic per object).

#include <array>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/vector_math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// One graphic's share of a canvas walk.
struct GraphicDrawArgs {
    DrawContext& context;
    DrawStyle style;          // sorting position and mask clip; the graphic sets the texture
    Color tint;               // multiplies the graphic's colour
    float pixelsPerUnit = 1;  // screen pixels per canvas unit, for rasterising at screen resolution
    float referencePixelsPerUnit = 128;  // the canvas's
    Rect rect;                // the object's local rectangle
    const Affine2D& localToWorld;
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform& rectTransform() const;
    // The root canvas this graphic is drawn by, or null.
    Canvas* canvas() const;

    virtual void Draw(const GraphicDrawArgs& args) = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    // What a draw multiplies in besides the graphic's own colour.
    Color StateTint(const GraphicDrawArgs& args) const { return stateTint_ * args.tint; }
    // The colour a draw gives to untextured or white texels.
    Color DrawColor(const GraphicDrawArgs& args) const { return color_ * StateTint(args); }
    // Pushes one quad of the local rectangle r showing the texture rectangle uv.
    static void PushQuad(const GraphicDrawArgs& args, const DrawStyle& style, Rect r, Rect uv, Color color);

private:
    friend class Selectable;
    Color color_ = Color::white();
    Color stateTint_ = Color::white();  // set by a Selectable targeting this graphic
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
