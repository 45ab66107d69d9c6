/*
 * Steps whole frames through the fixture's runtime and render system and probes the pixels that
 * come out. The tests cover custom draw sources, textures changed or destroyed while a sprite uses
 * them, a frame without a camera, and saving frames as PNG. Drawing happens when Frame() steps the
 * runtime, so the scene is set up first, then Frame() is called, then the image is examined.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

using RenderSystemTest = RenderFixture;

// A UI-like source: a solid quad in the overlay pass and a textured one through the camera.
class TestSource : public DrawSource {
public:
    void Draw(DrawContext& context) override {
        ++passes;
        if (context.isOverlay()) {
            DrawStyle style;
            style.sort.order = 5;
            style.clip = PixelRect{0, 0, 50, 100};
            // The quad is 100 pixels wide but the clip keeps x 0 to 49, so pixel (5, 5) turns
            // green and (60, 5) keeps the background.
            context.PushQuad(style, {Vector2{0, 0}, {100, 0}, {100, 10}, {0, 10}}, {0, 0, 1, 1}, Color::green());
        } else {
            DrawStyle style;
            style.texture = texture;
            context.PushQuad(style, {Vector2{-4, 3}, {-3, 3}, {-3, 4}, {-4, 4}}, {0, 0, 1, 1}, Color::white());
        }
        // Taken out in the first pass of a frame, the source is not called for that frame's second
        // pass: the count goes from 2 to 3, not 4.
        if (removeSelf) DrawSources::Remove(*this);
    }
    TextureHandle texture;
    int passes = 0;
    bool removeSelf = false;
};

TEST_F(RenderSystemTest, DrawSourcesDrawInEveryPassInTheirSpaces) {
    TestSource source;
    source.texture = SolidTexture(2, 2, {255, 0, 255, 255});
    DrawSources::Add(source);
    const Image& f = Frame();
    EXPECT_EQ(source.passes, 2);                                 // the camera's and the overlay
    EXPECT_EQ(f.GetPixel(5, 5), (Color32{0, 255, 0, 255}));      // overlay, screen pixels
    EXPECT_EQ(f.GetPixel(60, 5), (Color32{0, 0, 0, 255}));       // clipped away
    EXPECT_EQ(At(f, {-3.5f, 3.5f}), (Color32{255, 0, 255, 255}));  // world units
    source.removeSelf = true;  // removing itself while drawing is safe
    Frame();
    EXPECT_EQ(source.passes, 3);
    Frame();
    EXPECT_EQ(source.passes, 3);
}

// The sprite refers to its texture by handle, so one sprite shows red, then the updated blue, then
// nothing, without being set again.
TEST_F(RenderSystemTest, TexturesUpdateAndDieUnderLiveSprites) {
    TextureHandle t = SolidTexture(4, 4, {255, 0, 0, 255});
    Spawn(MakeSprite(t));
    EXPECT_EQ(At(Frame(), {0, 0}), (Color32{255, 0, 0, 255}));
    std::vector<uint8_t> blue(4 * 4 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    ASSERT_TRUE(Textures::Update(t, 4, 4, blue.data()));
    EXPECT_EQ(At(Frame(), {0, 0}), (Color32{0, 0, 255, 255}));
    // The fixture still lists this handle and passes it to Destroy once more when the test ends.
    Textures::Destroy(t);
    EXPECT_EQ(At(Frame(), {0, 0}), (Color32{0, 0, 0, 255}));  // nothing, not a white block
    LogCapture log;
    EXPECT_FALSE(Textures::Update(t, 4, 4, blue.data()));
    EXPECT_FALSE(Textures::Create(0, 4, blue.data()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(RenderSystemTest, NoCameraShowsBlack) {
    Spawn(MakeSprite(SolidTexture(4, 4, {255, 0, 0, 255})));
    camera_->SetEnabled(false);
    EXPECT_EQ(Frame().GetPixel(50, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(RenderSystemTest, ScreenshotsWriteTheFrameAsPng) {
    std::string dir = ::testing::TempDir() + "render_system_test";
    // A file left by an earlier run would break the check below that the capture is not written at
    // once.
    std::filesystem::remove_all(dir);
    LogCapture log;
    EXPECT_FALSE(render_.SaveScreenshotPng(dir + "/early.png"));  // nothing rendered yet
    EXPECT_TRUE(log.Contains("no frame has been rendered", LogLevel::Error));

    // Off centre, so a picture read back mirrored would not match the frame.
    Spawn(MakeSprite(SolidTexture(10, 10, {255, 128, 0, 255})), {1, 2});
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(dir + "/requested.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/requested.png"));  // at the end of the next frame
    const Image& f = Frame();
    ASSERT_TRUE(std::filesystem::exists(dir + "/requested.png"));
    Image back = Image::LoadFile(dir + "/requested.png");
    ASSERT_EQ(back.width(), kSize);
    ASSERT_EQ(back.height(), kSize);
    EXPECT_EQ(back.pixels(), f.pixels());
    EXPECT_EQ(At(back, {1, 2}), (Color32{255, 128, 0, 255}));

    // A directory in the file's place makes the write fail, and the error has to name the path.
    std::filesystem::create_directories(dir + "/blocked");
    EXPECT_FALSE(render_.SaveScreenshotPng(dir + "/blocked"));  // a directory, not a file
    EXPECT_TRUE(log.Contains(dir + "/blocked", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
