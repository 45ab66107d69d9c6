/*
 * Draws sprites into a headless frame and probes single pixels to check sorting, blending, flips,
 * sliced and tiled drawing, overlay and dissolve, visibility and material overrides. A typical
 * test builds a small texture, wraps it in a sprite, spawns a renderer, changes its settings and
 * calls Frame(), which steps the runtime once and returns the picture. Changed settings reach the
 * pixels only through another Frame(). An unstretched texel covers one pixel, which lets the tests
 * name exact positions.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

using SpriteRendererTest = RenderFixture;

// One pairing of a red sprite a and a blue sprite b, and whether a should cover b. The heights
// come last with defaults of 0, so cases that don't involve them can leave them out.
struct OrderCase {
    const char* what;
    int layerA, orderA;
    float zA;
    int layerB, orderB;
    float zB;
    bool aOnTop;
    float yA = 0, yB = 0;
};

TEST_F(SpriteRendererTest, DrawingOrderIsLayerThenOrderThenDepthThenHeightThenEnabling) {
    constexpr int kCrowd = 7;  // a layer sorted by height
    const OrderCase cases[] = {
        {"higher layer wins over order", 1, -5, 0, 0, 9, 0, true},
        {"higher order in the same layer", 0, 3, 0, 0, 2, 0, true},
        {"order wins over depth", 0, 1, 5, 0, 0, -5, true},
        {"nearer (smaller z) among equals", 0, 0, -1, 0, 0, 1, true},
        {"later enabled among equals", 0, 0, 0, 0, 0, 0, false},
        {"lower on the screen in front on a layer sorted by height", kCrowd, 0, 0, kCrowd, 0, 0, true, -0.1f, 0.1f},
        {"order wins over height", kCrowd, 1, 0, kCrowd, 0, 0, true, 0.1f, -0.1f},
        {"depth wins over height", kCrowd, 0, -1, kCrowd, 0, 1, true, 0.1f, -0.1f},
        {"height means nothing on another layer", 0, 0, 0, 0, 0, 0, false, -0.1f, 0.1f},
    };
    // This is set through the class, not through the fixture's objects, so it is switched off
    // again at the end to keep kCrowd from staying height-sorted for later tests.
    SortingLayers::SortByHeight(kCrowd);
    Sprite red = MakeSprite(SolidTexture(20, 20, kRed)), blue = MakeSprite(SolidTexture(20, 20, kBlue));
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The squares are 2 units wide: a spans x from -1.5 to 0.5 and b from -0.5 to 1.5, so x =
        // 0 lies in the overlap and -1.2 and 1.2 in one square each. Spawning a first makes b the
        // later enabled, which settles a full tie for b.
        SpriteRenderer& a = Spawn(red, {-0.5f, c.yA, c.zA});
        SpriteRenderer& b = Spawn(blue, {0.5f, c.yB, c.zB});
        a.SetSortingLayer(c.layerA), a.SetSortingOrder(c.orderA);
        b.SetSortingLayer(c.layerB), b.SetSortingOrder(c.orderB);
        const Image& f = Frame();
        EXPECT_EQ(At(f, {0, 0.2f}), c.aOnTop ? kRed : kBlue);
        EXPECT_EQ(At(f, {-1.2f, 0}), kRed);  // only a
        EXPECT_EQ(At(f, {1.2f, 0}), kBlue);  // only b
        // Both go before the next case, or their squares would still be drawn among the next pair.
        Remove(a);
        Remove(b);
    }
    SortingLayers::SortByHeight(kCrowd, false);
}

TEST_F(SpriteRendererTest, ColourAndAlphaMultiplyTextureAndBlendOver) {
    Sprite halfWhite = MakeSprite(SolidTexture(10, 10, {255, 255, 255, 128}));
    Sprite green = MakeSprite(SolidTexture(10, 10, kGreen));
    Spawn(green, {0, 0, 1});
    // Green spans x from -0.5 to 0.5 and this one from 0 to 1, so 0.2 sees both, 0.8 only the
    // tinted sprite and -0.2 only green. Green's z of 1 puts it behind.
    SpriteRenderer& top = Spawn(halfWhite, {0.5f, 0});
    top.SetColor({1, 0, 0, 0.5f});
    const Image& f = Frame();
    // 0.5 texel alpha times 0.5 colour alpha: a quarter red over green, and over black.
    EXPECT_TRUE(Near(At(f, {0.2f, 0}), {64, 191, 0, 255}, 2));
    // The alpha is 128 / 255 * 0.5, about 0.25, which gives 64 of red; over green, the remaining
    // 0.75 leaves 191. The result stays at alpha 255 because the background is opaque.
    EXPECT_TRUE(Near(At(f, {0.8f, 0}), {64, 0, 0, 255}, 2));
    EXPECT_EQ(At(f, {-0.2f, 0}), kGreen);
}

TEST_F(SpriteRendererTest, FlipsMirrorAboutThePivotAndNegativeScaleUndoesFlip) {
    // Left half red, right half green; top row blue.
    std::vector<uint8_t> px;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            Color32 c = y == 0 ? kBlue : x < 5 ? kRed : kGreen;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    Sprite s = MakeSprite(Texture(10, 10, px));
    struct Case {
        bool flipX, flipY;
        float scaleX, scaleY;
        Color32 left, topEdge;
    } cases[] = {
        {false, false, 1, 1, kRed, kBlue},   {true, false, 1, 1, kGreen, kBlue},
        {false, false, -1, 1, kGreen, kBlue}, {true, false, -1, 1, kRed, kBlue},
        {false, true, 1, 1, kRed, kRed},     {false, false, 1, -1, kRed, kRed},
    };
    // x = -0.25 falls on texel column 2, or 7 when mirrored, and y = 0.45 on the top texel row. A
    // vertical mirror brings the bottom row up there, which is red on the left. A flip and a
    // negative scale on the same axis cancel out, as in the fourth case.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flip " << c.flipX << c.flipY << " scale " << c.scaleX << "," << c.scaleY);
        SpriteRenderer& r = Spawn(s);
        r.SetFlipX(c.flipX), r.SetFlipY(c.flipY);
        r.transform().SetLocalScale({c.scaleX, c.scaleY, 1});
        const Image& f = Frame();
        EXPECT_EQ(At(f, {-0.25f, 0}), c.left);
        EXPECT_EQ(At(f, {-0.25f, 0.45f}), c.topEdge);
        Remove(r);
    }
}

TEST_F(SpriteRendererTest, NineSliceKeepsBordersAndStretchesTheCentre) {
    // 10x10 texels: a 2-texel red frame around green.
    std::vector<uint8_t> px;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            Color32 c = (x < 2 || x >= 8 || y < 2 || y >= 8) ? kRed : kGreen;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    Sprite s = MakeSprite(Texture(10, 10, px), {2, 2, 2, 2});
    SpriteRenderer& r = Spawn(s);
    r.SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r.size(), (Vector2{1, 1}));  // starts at the sprite's size
    r.SetSize({6, 2});
    EXPECT_EQ(r.bounds(), (Rect{-3, -1, 6, 2}));
    const Image& f = Frame();
    // Borders stay 2 pixels wide at every edge of the 60x20 pixel panel.
    int x0 = 20, x1 = 79, y0 = 40, y1 = 59;
    for (int x : {x0, x0 + 1, x1 - 1, x1}) EXPECT_EQ(f.GetPixel(x, 50), kRed) << x;
    for (int y : {y0, y0 + 1, y1 - 1, y1}) EXPECT_EQ(f.GetPixel(50, y), kRed) << y;
    // x0 + 2 and x1 - 2 are the first pixels inside the borders, so a border that stretched with
    // the panel would show red here.
    for (int x : {x0 + 2, 50, x1 - 2}) EXPECT_EQ(f.GetPixel(x, 50), kGreen) << x;
    for (int y : {y0 + 2, y1 - 2}) EXPECT_EQ(f.GetPixel(50, y), kGreen) << y;
    EXPECT_EQ(f.GetPixel(x0 - 1, 50), kBlack);
    EXPECT_EQ(f.GetPixel(x1 + 1, 50), kBlack);

    // Narrower than its two borders: they shrink in proportion and nothing of the centre shows.
    r.SetSize({0.2f, 2});
    // The panel is 2 pixels wide, columns 49 and 50, while the borders ask for 2 + 2; each is
    // halved to 1 pixel, which leaves no column for green.
    const Image& g = Frame();
    EXPECT_EQ(g.GetPixel(49, 50), kRed);
    EXPECT_EQ(g.GetPixel(50, 50), kRed);
    EXPECT_EQ(g.GetPixel(48, 50), kBlack);
    EXPECT_EQ(g.GetPixel(51, 50), kBlack);
}

TEST_F(SpriteRendererTest, TiledRepeatsAtNaturalSizeCutsTheLastCellsAndMirrorsWhole) {
    // 20x10 texels (2 x 1 units): left unit red, right unit green, top texel row blue.
    std::vector<uint8_t> px;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            Color32 c = y == 0 ? kBlue : x < 10 ? kRed : kGreen;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    SpriteRenderer& r = Spawn(MakeSprite(Texture(20, 10, px)));
    r.SetDrawMode(SpriteDrawMode::Tiled);
    EXPECT_EQ(r.size(), (Vector2{2, 1}));  // starts at the sprite's size
    // A cell is 2 by 1 units, so this size holds two and a half cells across and one and a half
    // up.
    r.SetSize({5, 1.5f});
    EXPECT_EQ(r.bounds(), (Rect{-2.5f, -0.75f, 5, 1.5f}));
    const Image& f = Frame();
    // Cells from the bottom-left: red, green, red, green, then the cut fifth unit is red again.
    const Color32 row[] = {kRed, kGreen, kRed, kGreen, kRed};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At(f, {-2.5f + 0.5f + float(i), -0.5f}), row[i]) << "unit " << i;
    // The second row is cut at half height: its top texel row (blue) is not drawn, the cut is.
    EXPECT_EQ(At(f, {-2.0f, 0.45f}), kRed);
    // The first row runs from y = -0.75 to 0.25, so its blue texels lie between 0.15 and 0.25. The
    // next row's blue would start at 1.15, past the cut at 0.75.
    EXPECT_EQ(At(f, {-2.0f, 0.2f}), kBlue);   // the first row's top edge
    EXPECT_EQ(At(f, {2.6f, 0}), kBlack);
    EXPECT_EQ(At(f, {0, 0.8f}), kBlack);

    // Flipped, the whole drawing mirrors about the pivot: the cut unit now stands on the left.
    r.SetFlipX(true);
    const Image& g = Frame();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At(g, {2.5f - 0.5f - float(i), -0.5f}), row[i]) << "unit " << i;
}

TEST_F(SpriteRendererTest, OverlayTintsByItsAlphaAndKeepsTheShape) {
    // A blue disc-ish sprite: opaque centre, transparent corners.
    std::vector<uint8_t> px;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Only the outermost ring of texels is transparent, leaving an 8 by 8 opaque middle.
            // Pixel (45, 45) shows one corner of that ring.
            bool inside = x > 0 && x < 9 && y > 0 && y < 9;
            px.insert(px.end(), {0, 0, 255, uint8_t(inside ? 255 : 0)});
        }
    Sprite s = MakeSprite(Texture(10, 10, px));
    SpriteRenderer& r = Spawn(s);
    for (float a : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(a);
        r.material().SetColor("_Overlay", {1, 0, 0, a});
        const Image& f = Frame();
        uint8_t red = uint8_t(a * 255 + 0.5f), blue = uint8_t(255 - red);
        EXPECT_TRUE(Near(f.GetPixel(50, 50), {red, 0, blue, 255}));
        EXPECT_EQ(f.GetPixel(45, 45), kBlack);  // a transparent texel stays transparent
    }
}

TEST_F(SpriteRendererTest, DissolveRemovesFromNothingToEverything) {
    Sprite s = MakeSprite(SolidTexture(40, 40, kGreen));
    SpriteRenderer& r = Spawn(s);
    // Counts the green pixels in the 40 by 40 square the sprite fills, 1600 when whole. The black
    // background has no green, so a dissolved pixel adds nothing.
    auto covered = [&](const Image& f) {
        int n = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 70; ++x) n += f.GetPixel(x, y).g > 0;
        return n;
    };
    MaterialPropertyBlock block;
    const float amounts[] = {0, 0.5f, 1};
    int counts[3];
    for (int i = 0; i < 3; ++i) {
        block.SetFloat("_Disolve", amounts[i]);
        r.SetPropertyBlock(block);
        counts[i] = covered(Frame());
    }
    EXPECT_EQ(counts[0], 1600);
    EXPECT_GT(counts[1], 1600 / 4);
    EXPECT_LT(counts[1], 1600 * 3 / 4);
    EXPECT_EQ(counts[2], 0);
}

TEST_F(SpriteRendererTest, DissolvePatternMovesWithTheSprite) {
    Sprite s = MakeSprite(SolidTexture(20, 20, kGreen));
    SpriteRenderer& r = Spawn(s);
    r.material().SetFloat(Shader::kDisolve, 0.5f);
    // Taken by value because Frame() returns a reference to the renderer's last frame, and this
    // picture must outlive the next draw.
    Image before = Frame();
    // A move by whole pixels keeps the sampling points at the same places in the sprite, so the
    // holes can be compared pixel by pixel.
    r.transform().SetPosition({1.3f, -0.7f, 0});  // 13 and -7 pixels
    const Image& after = Frame();
    int differing = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) differing += !(before.GetPixel(x, y) == after.GetPixel(x + 13, y - 7));
    EXPECT_EQ(differing, 0);
}

TEST_F(SpriteRendererTest, VisibleOnlyAfterACameraDrewIt) {
    Sprite s = MakeSprite(SolidTexture(10, 10, kRed));
    SpriteRenderer& inside = Spawn(s, {4.4f, 0});     // right edge 4.9: inside the 5-unit half width
    SpriteRenderer& outside = Spawn(s, {5.6f, 0});    // left edge 5.1: beyond it
    SpriteRenderer& hidden = Spawn(s, {0, 0});
    // This one stands in the middle of the view, so only the culling mask, with bit 5 cleared, can
    // keep it from being drawn.
    hidden.gameObject().SetLayer(5);
    camera_->SetCullingMask(~(1u << 5));
    EXPECT_FALSE(inside.isVisible());  // nothing rendered yet
    EXPECT_FALSE(outside.visibilityKnown()) << "not drawn yet is not out of view yet";
    Frame();
    EXPECT_TRUE(inside.isVisible());
    EXPECT_FALSE(outside.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_TRUE(outside.visibilityKnown());
    EXPECT_TRUE(hidden.visibilityKnown()) << "culled by the mask is judged too";

    outside.transform().SetPosition({0, 0, 0});
    inside.transform().SetPosition({0, 6, 0});
    Frame();
    EXPECT_TRUE(outside.isVisible());
    EXPECT_FALSE(inside.isVisible());
    outside.SetEnabled(false);
    EXPECT_FALSE(outside.isVisible());  // at once, not a frame later
    outside.SetEnabled(true);
    EXPECT_FALSE(outside.visibilityKnown()) << "enabled again, it waits for the next frame's judgement";
    Frame();
    EXPECT_TRUE(outside.visibilityKnown());
    EXPECT_TRUE(outside.isVisible());
}

TEST_F(SpriteRendererTest, PropertyBlockOverridesWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<Material>("Enemy");
    // An overlay with alpha 1 replaces the blue texels outright, so the colour on screen tells
    // which source won: green for the shared material, red for the block, white for b's own copy.
    shared->SetColor(Shader::kOverlay, {0, 1, 0, 1});
    Sprite s = MakeSprite(SolidTexture(10, 10, kBlue));
    SpriteRenderer& a = Spawn(s, {-2, 0});
    SpriteRenderer& b = Spawn(s, {2, 0});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    MaterialPropertyBlock block;
    block.SetColor("_Overlay", {1, 0, 0, 1});
    a.SetPropertyBlock(block);
    b.material().SetColor("_Overlay", {1, 1, 1, 1});  // b's own copy from now on
    const Image& f = Frame();
    EXPECT_EQ(At(f, {-2, 0}), kRed);
    EXPECT_EQ(At(f, {2, 0}), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shared->GetColor(Shader::kOverlay), (Color{0, 1, 0, 1}));
    EXPECT_NE(b.sharedMaterial(), shared);

    // Dropping the block and handing the shared material back turns both sprites green, which
    // shows that neither override was written into it.
    a.ClearPropertyBlock();
    b.SetSharedMaterial(shared);
    const Image& g = Frame();
    EXPECT_EQ(At(g, {-2, 0}), kGreen);
    EXPECT_EQ(At(g, {2, 0}), kGreen);
}

}  // namespace
}  // namespace engine::testing
