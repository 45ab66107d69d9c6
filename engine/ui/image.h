#pragma once
// Image: a sprite (or a plain colour when it has none) filling its rectangle. Simple stretches
// the sprite (or fits it, keeping its aspect, when asked); Sliced keeps the sprite's nine-slice
// borders at their size and stretches the middle, shrinking the borders evenly when the rectangle
// is smaller than they are; Filled shows the part fillAmount of the width from the fill origin.
// Slice borders and the native size are in canvas units of referencePixelsPerUnit at the
// sprite's own pixels per unit, times pixelsPerUnitMultiplier.

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillOrigin { Left, Right };

class Image final : public Graphic {
public:
    Sprite sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = sprite; }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // The sprite's size in canvas units; zero without a sprite.
    Vector2 nativeSize() const;
    // Gives the rectangle the sprite's native size, keeping anchors and pivot.
    void SetNativeSize();

    void Draw(const GraphicDrawArgs& args) override;

private:
    float canvasUnitsPerSpritePixel() const;
    Rect FitToAspect(Rect r) const;
    void DrawSliced(const GraphicDrawArgs& args, const DrawStyle& style, Color color) const;

    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float fillAmount_ = 1;          // = 1  all of it
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float pixelsPerUnitMultiplier_ = 1;  // = 1  borders at their native size
};

}  // namespace engine::ui
