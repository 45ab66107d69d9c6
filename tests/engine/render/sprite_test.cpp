/*
 * Checks how a sprite's pixel rectangle on a texture page becomes texture coordinates and a world
 * size, how a name finds its sprite, and which descriptions are refused with a logged error.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

class SpriteTest : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so each gets its own 64x32 page; the numbers
    // expected below depend on that size.
    SpriteTest() {
        std::vector<uint8_t> px(64 * 32 * 4, 255);
        page_ = Textures::Create(64, 32, px.data());
    }
    ~SpriteTest() override { Textures::Destroy(page_); }
    TextureHandle page_;
};

TEST_F(SpriteTest, RectanglesBecomeTextureCoordinatesAndWorldSizes) {
    Sprite s = Sprite::Create({.name = "sprite_test_a", .texture = page_, .rect = {16, 8, 32, 16},
                               .pivot = {0.5f, 0}, .border = {}, .pixelsPerUnit = 16});
    ASSERT_TRUE(s);
    // 16/64 and 8/32 give 0.25, 32/64 and 16/32 give 0.5. At 16 pixels per unit, 32x16 pixels
    // measure 2x1 units.
    EXPECT_EQ(s.uv(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(s.size(), (Vector2{2, 1}));
    EXPECT_EQ(Sprite::Find("sprite_test_a"), s);
    Sprite whole = Sprite::Create({.name = "sprite_test_a", .texture = page_});  // rebinds the name
    EXPECT_EQ(whole.rect(), (Rect{0, 0, 64, 32}));
    EXPECT_EQ(Sprite::Find("sprite_test_a"), whole);
    EXPECT_FALSE(Sprite::Find("sprite_test_missing"));
    EXPECT_EQ(Sprite().size(), (Vector2{}));
}

TEST_F(SpriteTest, RefusesWhatDoesNotFitItsPage) {
    // The first rectangle ends at 40 + 32 = 72, past the page width of 64; the second has borders
    // of 10 + 10 = 20 on a side of 16.
    struct Case {
        SpriteDesc desc;
        const char* error;
    } cases[] = {
        {{.name = "r", .texture = page_, .rect = {40, 0, 32, 16}}, "leaves the 64x32 page"},
        {{.name = "b", .texture = page_, .rect = {0, 0, 16, 16}, .border = {10, 0, 10, 0}}, "borders do not fit"},
        {{.name = "p", .texture = page_, .pixelsPerUnit = 0}, "pixels per unit"},
        {{.name = "t", .texture = {}}, "texture does not exist"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Sprite::Create(c.desc)) << c.error;
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.error;
        EXPECT_TRUE(log.Contains("Sprite '" + c.desc.name + "'", LogLevel::Error));
    }
}

}  // namespace
}  // namespace engine
