/*
 * Checks the quads an image draws when plain, sliced or filled: their number, screen corners,
 * texture coordinates and colour. A test sets up one image, calls DrawFrame() and reads Quads(),
 * and draws again after a change before reading the new result. Native size is read from the
 * rectangle itself, without drawing.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::DrawnQuad;
using testing::ExpectNear;
using testing::UiTest;

class ImageTest : public UiTest {
protected:
    // An image with its bottom-left corner at screen (100, 50).
    Image& MakeImage(Vector2 size, Sprite sprite = {}) {
        RectTransform& r = CreateUiObject("image", &canvas_);
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({100, 50});
        r.SetSizeDelta(size);
        Image& image = r.gameObject().AddComponent<Image>();
        image.SetSprite(sprite);
        return image;
    }

    RectTransform& canvas_ = MakeCanvas();
};

TEST_F(ImageTest, WithoutASpriteFillsItsRectangleWithItsColour) {
    Image& image = MakeImage({300, 100});
    image.SetColor({1, 0, 0, 0.5f});
    DrawFrame();
    std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FALSE(quads[0].item->texture);
    ExpectNear(quads[0].min(), {100, 50});
    ExpectNear(quads[0].max(), {400, 150});
    EXPECT_EQ(quads[0].color(), (Color{1, 0, 0, 0.5f}));
}

TEST_F(ImageTest, SlicedKeepsItsBordersAndShrinksThemWhenTooSmall) {
    Sprite panel = MakeSprite("panel", 64, 64, {16, 16, 16, 16});
    Image& image = MakeImage({300, 100}, panel);
    image.SetType(ImageType::Sliced);
    DrawFrame();
    std::vector<DrawnQuad> quads = Quads();
    // Three by three pieces, counted from the bottom-left along each row: 0 and 2 are the bottom
    // corners, 4 the middle, 8 the top-right. Texture v runs downwards, so the bottom edge is 1
    // and a 16-pixel border of 64 ends at 1 - 0.25 = 0.75.
    ASSERT_EQ(quads.size(), 9u);
    ExpectNear(quads[0].min(), {100, 50});  // bottom-left corner piece, at its native size
    ExpectNear(quads[0].max(), {116, 66});
    ExpectNear(quads[0].v[0].uv, {0, 1});
    ExpectNear(quads[0].v[2].uv, {0.25f, 0.75f});
    ExpectNear(quads[4].min(), {116, 66});  // the middle takes the rest
    ExpectNear(quads[4].max(), {384, 134});
    ExpectNear(quads[8].max(), {400, 150});

    // Narrower than its two borders: they share the width evenly.
    image.rectTransform().SetSizeDelta({20, 100});
    DrawFrame();
    quads = Quads();
    // Two borders of 16 do not fit in 20, so each gets 10, while the height has room and keeps 16.
    // The middle column has no width but keeps its place in the order, so piece 2 is still the
    // bottom-right.
    ExpectNear(quads[0].max(), {110, 66});
    ExpectNear(quads[2].min(), {110, 50});

    // Borders are in canvas units: a half-size screen halves them, as it halves everything.
    image.rectTransform().SetSizeDelta({300, 100});
    Screen::SetSize(540, 960);
    DrawFrame();
    // At half scale the image starts at (50, 25) and its border is 8 pixels, giving (58, 33). The
    // multiplier of 2 below halves the border again, to 4.
    ExpectNear(Quads()[0].max(), {58, 33});
    image.SetPixelsPerUnitMultiplier(2);
    DrawFrame();
    ExpectNear(Quads()[0].max(), {54, 29});
}

TEST_F(ImageTest, FilledShowsItsShareOfTheWidthFromTheOrigin) {
    Sprite bar = MakeSprite("bar", 100, 10);
    Image& image = MakeImage({200, 20}, bar);
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.25f);
    DrawFrame();
    ASSERT_EQ(Quads().size(), 1u);
    ExpectNear(Quads()[0].max(), {150, 70});
    ExpectNear(Quads()[0].v[2].uv, {0.25f, 0});

    image.SetFillOrigin(FillOrigin::Right);
    DrawFrame();
    // The image ends at x 300, so a quarter of its 200 starts at 250; the texture is cut, not
    // squeezed.
    ExpectNear(Quads()[0].min(), {250, 50});
    ExpectNear(Quads()[0].v[0].uv, {0.75f, 1});

    image.SetFillAmount(0);
    DrawFrame();
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, NativeSizeAndAspectFollowTheSprite) {
    Sprite wide = MakeSprite("wide", 64, 32);
    Image& image = MakeImage({100, 100}, wide);
    image.SetPreserveAspect(true);
    image.rectTransform().SetPivot({0.5f, 0.5f});
    image.rectTransform().SetAnchoredPosition({150, 100});  // the rectangle spans 100..200, 50..150
    DrawFrame();
    // The 2:1 sprite fits the square as 100x50, and the spare height splits into 25 below and 25
    // above.
    ExpectNear(Quads()[0].min(), {100, 75});
    ExpectNear(Quads()[0].max(), {200, 125});

    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().size(), (Vector2{64, 32}));
    // The same 64x32 texture at 64 pixels per unit comes out at 128x64, so native size depends on
    // the sprite's density as well as its pixels.
    Sprite coarse = Sprite::Create({.name = "coarse", .texture = wide.texture(), .pixelsPerUnit = 64});
    image.SetSprite(coarse);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().size(), (Vector2{128, 64}));
}

}  // namespace
}  // namespace engine::ui
