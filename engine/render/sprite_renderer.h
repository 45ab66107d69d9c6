#pragma once
// SpriteRenderer: draws one sprite at its object's transform, tinted by its colour and its
// material, mirrored by a negative scale or by flipX / flipY (both about the pivot).
//
// Simple mode draws the sprite at its own size. Sliced mode draws it at size() with the nine-
// slice borders kept at their natural size and the centre and edges stretched; when the size
// is smaller than the two borders of an axis, those borders shrink in proportion. Tiled mode
// repeats the sprite at its natural size across size(), from the bottom-left corner of the drawn
// rectangle; the cells on the right and top edges are cut, not squeezed (ground that must not
// blur however large the area it covers).

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode : uint8_t { Simple, Sliced, Tiled };

class SpriteRenderer final : public Renderer {
public:
    Sprite sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    SpriteDrawMode drawMode() const { return drawMode_; }
    // Entering Sliced or Tiled mode with no size set starts from the sprite's own size.
    void SetDrawMode(SpriteDrawMode mode);
    // Drawn size in world units (before the transform's scale).
    Vector2 size() const { return drawMode_ == SpriteDrawMode::Simple ? sprite_.size() : size_; }
    // The size Sliced and Tiled modes draw at; negative parts are taken as zero.
    void SetSize(Vector2 size);

    Rect bounds() const override;
    void Draw(DrawContext& context) override;

private:
    // Left, bottom, right and top of the drawn rectangle in local units, flips applied.
    void LocalEdges(float& x0, float& y0, float& x1, float& y1) const;
    void DrawTiled(DrawContext& context, const DrawStyle& style, Color color) const;

    Sprite sprite_;
    Color color_ = Color::white();
    Vector2 size_;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
