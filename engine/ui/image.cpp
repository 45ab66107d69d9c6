/*
 * Turns a sprite and a rectangle into quads for the draw context. Draw picks one of two paths: a
 * sliced sprite with borders becomes nine quads, and everything else becomes one quad, fitted to
 * the aspect first and then cut by the fill. Sizes in sprite pixels become canvas units through
 * the ratio of the canvas's reference pixels per unit to the sprite's own.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
constexpr Rect kWholeTexture{0, 0, 1, 1};
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Written as a negated comparison so that NaN is refused too. The old value stays, which keeps
    // the division in DrawSliced finite.
    if (!(multiplier > 0) || !std::isfinite(multiplier)) {
        Log::Error("Image '" + gameObject().name() + "': pixels per unit multiplier must be positive, got " +
                   std::to_string(multiplier));
        return;
    }
    pixelsPerUnitMultiplier_ = multiplier;
}

Vector2 Image::nativeSize() const {
    if (!sprite_) return {};
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 128;
    // A sprite 64 pixels wide at 256 pixels per unit, on a canvas with a reference of 128, is 32
    // units wide.
    return sprite_.rect().size() * (reference / sprite_.pixelsPerUnit());
}

void Image::SetNativeSize() {
    Vector2 size = nativeSize();
    if (!sprite_) return;
    rectTransform().SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rectTransform().SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

// Shrinks the rectangle to the sprite's aspect, placed by the pivot as engines do.
Rect Image::FitToAspect(Rect r) const {
    Vector2 native = sprite_.rect().size();
    // Sizes of zero or less are returned untouched, as the aspect divisions below need positive
    // ones.
    if (!preserveAspect_ || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    Vector2 pivot = rectTransform().pivot();
    float spriteAspect = native.x / native.y;
    // The rectangle is too wide for the sprite, so the height stays and the width shrinks. A
    // square sprite in 200 x 100 with pivot 0.5 becomes 100 wide and moves right by 50.
    if (r.width / r.height > spriteAspect) {
        float width = r.height * spriteAspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        float height = r.width / spriteAspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

void Image::Draw(const GraphicDrawArgs& args) {
    DrawStyle style = args.style;
    style.texture = sprite_.texture();
    Color color = DrawColor(args);
    Rect uv = sprite_ ? sprite_.uv() : kWholeTexture;
    // A sliced image whose sprite has no borders falls through and is drawn as one stretched quad.
    if (type_ == ImageType::Sliced && sprite_ && !sprite_.border().isZero()) {
        DrawSliced(args, style, color);
        return;
    }
    Rect r = FitToAspect(args.rect);
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        // Rectangle and texture are cut by the same share, so the picture is cropped, not
        // squeezed. At 0.25 from the right, a 200 wide rectangle starts 150 further on and is 50
        // wide, showing the last quarter of the texture.
        float cut = 1 - fillAmount_;
        if (fillOrigin_ == FillOrigin::Right) {
            r.x += r.width * cut;
            uv.x += uv.width * cut;
        }
        r.width *= fillAmount_;
        uv.width *= fillAmount_;
    }
    PushQuad(args, style, r, uv, color);
}

void Image::DrawSliced(const GraphicDrawArgs& args, const DrawStyle& style, Color color) const {
    const Rect& r = args.rect;
    SpriteBorder b = sprite_.border();
    // Canvas units per border pixel: 128 / 64 / 2 makes one pixel one unit. A larger multiplier
    // gives thinner borders.
    float unit = args.referencePixelsPerUnit / sprite_.pixelsPerUnit() / pixelsPerUnitMultiplier_;
    float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit, top = b.top * unit;
    // A rectangle narrower than its borders shrinks them evenly rather than overlapping them.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which leaves the middle
        // column no width.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Rect uv = sprite_.uv();
    Vector2 px = sprite_.rect().size();
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unscaled borders, so borders that were shrunk still show their whole
    // part of the sprite.
    const float us[4] = {uv.x, uv.x + b.left / px.x * uv.width, uv.xMax() - b.right / px.x * uv.width, uv.xMax()};
    // Texture rows run top down, so the bottom of the sprite is at the largest v.
    const float vs[4] = {uv.yMax(), uv.yMax() - b.bottom / px.y * uv.height, uv.y + b.top / px.y * uv.height,
                         uv.y};
    // Nine cells of four corners each; the middle cell is drawn as well.
    std::array<DrawVertex, 36> vertices;
    const Affine2D& m = args.localToWorld;
    size_t n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int cx[4] = {i, i + 1, i + 1, i}, cy[4] = {j, j, j + 1, j + 1};
            for (int k = 0; k < 4; ++k)
                vertices[n++] = {m.TransformPoint({xs[cx[k]], ys[cy[k]]}), {us[cx[k]], vs[cy[k]]}, color};
        }
    args.context.PushQuads(style, vertices);
}

}  // namespace engine::ui
