/*
 * Checks which pixels the software rasterizer fills and with what colour, using draw lists built
 * by hand instead of a scene. Each test opens a pass on the shared list_, adds quads to it and
 * then calls Draw(), which sorts the list and rasterizes it into a new image. The pass is opened
 * before the quads are added, as it carries the viewport and the clear colour they are drawn over.
 */
#include "engine/render/software_rasterizer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// Draws lists built by hand, straight into an image.
class SoftwareRasterizerTest : public ::testing::Test {
protected:
    SoftwareRasterizerTest() { list_.Reset(20, 20); }

    // Gives the four corners one colour; the trapezoid test needs a colour per corner, so it fills
    // the vertices from AddItem itself.
    void Quad(std::array<Vector2, 4> corners, Color color, DrawStyle style = {}) {
        std::span<DrawVertex> v = list_.AddItem(style, 1);
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], {}, color};
    }
    Image Draw() {
        list_.Sort();
        Image image;
        SoftwareRasterizer().Draw(list_, image);
        return image;
    }
    DrawList list_;
};

// Half-transparent white shows the number of hits: one over black gives 128, two would give about
// 191, and a miss leaves 0. The shared edges at 10.5 and 7.5 run exactly through pixel centres, so
// a tie must go to one side.
TEST_F(SoftwareRasterizerTest, QuadsSharingEdgesTouchEachPixelOnce) {
    list_.BeginPass({.viewport = {0, 0, 20, 20}, .clear = true, .clearColor = Color::black()});
    Color half{1, 1, 1, 0.5f};
    // A 2x2 grid of half-transparent quads meeting at the non-integer point (10.5, 7.5), and
    // two triangles-worth of a skewed quad pair meeting on a diagonal.
    Quad({Vector2{2, 2}, {10.5f, 2}, {10.5f, 7.5f}, {2, 7.5f}}, half);
    Quad({Vector2{10.5f, 2}, {18, 2}, {18, 7.5f}, {10.5f, 7.5f}}, half);
    Quad({Vector2{2, 7.5f}, {10.5f, 7.5f}, {10.5f, 12}, {2, 12}}, half);
    Quad({Vector2{10.5f, 7.5f}, {18, 7.5f}, {18, 12}, {10.5f, 12}}, half);
    // The slanted edge runs from x 12 at y 13 to x 8 at y 19: in row 13 this quad ends with pixel
    // 11, in row 18 with pixel 7.
    Quad({Vector2{2, 13}, {12, 13}, {8, 19}, {2, 19}}, half);
    Quad({Vector2{12, 13}, {18, 13}, {18, 19}, {8, 19}}, half);
    Image f = Draw();
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 18; ++x) ASSERT_EQ(f.GetPixel(x, y), (Color32{128, 128, 128, 255})) << x << "," << y;
    for (int y = 13; y < 19; ++y)
        for (int x = 2; x < 18; ++x) ASSERT_EQ(f.GetPixel(x, y), (Color32{128, 128, 128, 255})) << x << "," << y;
    EXPECT_EQ(f.GetPixel(1, 5), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(f.GetPixel(18, 5), (Color32{0, 0, 0, 255}));
}

TEST_F(SoftwareRasterizerTest, EitherWindingFills) {
    list_.BeginPass({.viewport = {0, 0, 20, 20}, .clear = true, .clearColor = Color::black()});
    Quad({Vector2{2, 2}, {2, 8}, {8, 8}, {8, 2}}, Color::red());  // clockwise
    Image f = Draw();
    EXPECT_EQ(f.GetPixel(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(f.GetPixel(8, 5), (Color32{0, 0, 0, 255}));
}

TEST_F(SoftwareRasterizerTest, ClipAndAdditiveBlend) {
    list_.BeginPass({.viewport = {0, 0, 20, 20}, .clear = true, .clearColor = {0.2f, 0, 0, 1}});
    DrawStyle clipped;
    clipped.clip = PixelRect{5, 5, 5, 5};
    Quad({Vector2{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0, 1, 0, 1}, clipped);
    DrawStyle additive;
    additive.blend = BlendMode::Additive;
    // Drawn after the clipped quad, whose opaque green would otherwise wipe out the added red
    // inside the clip.
    additive.sort.order = 1;
    Quad({Vector2{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0.5f, 0, 0, 1}, additive);
    Image f = Draw();
    EXPECT_TRUE(Near(f.GetPixel(7, 7), {128, 255, 0, 255}));
    EXPECT_TRUE(Near(f.GetPixel(4, 7), {179, 0, 0, 255}));   // 0.2 + 0.5, outside the clip
    EXPECT_TRUE(Near(f.GetPixel(10, 7), {179, 0, 0, 255}));  // the clip's right edge is exclusive
}

TEST_F(SoftwareRasterizerTest, TrapezoidsInterpolateLikeTwoTriangles) {
    list_.BeginPass({.viewport = {0, 0, 20, 20}, .clear = true, .clearColor = Color::black()});
    // A trail segment: wide on the left, narrow on the right, fading from red to black.
    std::span<DrawVertex> v = list_.AddItem({}, 1);
    v[0] = {{0, 0}, {}, Color::red()};
    v[1] = {{20, 8}, {}, {0, 0, 0, 1}};
    v[2] = {{20, 12}, {}, {0, 0, 0, 1}};
    v[3] = {{0, 20}, {}, Color::red()};
    Image f = Draw();
    EXPECT_EQ(f.GetPixel(10, 2), (Color32{0, 0, 0, 255}));    // outside the tapering edge
    // Red fades evenly with x: about 223 at the pixel centre 2.5 and 19 at 18.5.
    EXPECT_GT(f.GetPixel(2, 10).r, 200);
    EXPECT_LT(f.GetPixel(18, 10).r, 40);
    EXPECT_GT(f.GetPixel(18, 10).a, 0);
}

}  // namespace
}  // namespace engine::testing
