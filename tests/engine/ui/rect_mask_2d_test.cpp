/*
 * Checks which part of a masked image is drawn and which part takes pointers. The constructor lays
 * out a bar and a fill stretched over it; the tests set the mask's padding, call DrawFrame() and
 * read the clip stored with a draw item. Clips are x, y, width and height in screen pixels.
 */
#include "engine/ui/rect_mask_2d.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class RectMask2DTest : public UiTest {
protected:
    RectMask2DTest() {
        // A 400x40 bar from screen (100, 50): a frame with the mask, a full-width fill inside.
        bar_.SetAnchors({0, 0}, {0, 0});
        bar_.SetPivot({0, 0});
        bar_.SetAnchoredPosition({100, 50});
        fill_.SetAnchors({0, 0}, {1, 1});
        fill_.SetSizeDelta({0, 0});
    }

    // Finds an image by its texture, so a test must give it a sprite of its own before drawing.
    const DrawItem& ItemOf(const Image& image) {
        const DrawItem* found = nullptr;
        for (const DrawItem& item : list_.items())
            if (item.texture == image.sprite().texture()) found = &item;
        EXPECT_NE(found, nullptr);
        return *found;
    }

    RectTransform& canvas_ = MakeCanvas();
    RectTransform& bar_ = MakeRect("bar", canvas_, {0, 0}, {400, 40});
    RectTransform& fill_ = CreateUiObject("fill", &bar_);
    Image& frame_ = bar_.gameObject().AddComponent<Image>();
    Image& fillImage_ = fill_.gameObject().AddComponent<Image>();
    RectMask2D& mask_ = bar_.gameObject().AddComponent<RectMask2D>();
};

TEST_F(RectMask2DTest, RightPaddingUncoversTheFillFromTheLeft) {
    frame_.SetSprite(MakeSprite("frame", 8, 8));
    fillImage_.SetSprite(MakeSprite("fill", 8, 8));
    // Hides 300 of the 400 units, leaving x 100..200.
    mask_.SetPadding({.right = 400 * (1 - 0.25f)});
    DrawFrame();
    EXPECT_EQ(ItemOf(fillImage_).clip, (PixelRect{100, 50, 100, 40}));
    EXPECT_EQ(ItemOf(frame_).clip, (PixelRect{0, 0, 1080, 1920}));  // the mask's own graphic is whole

    // Leaves 400 - 10 - 160 = 230 by 40 - 5 - 5 = 30, starting at (110, 55).
    mask_.SetPadding({.left = 10, .bottom = 5, .right = 400 * (1 - 0.6f), .top = 5});
    DrawFrame();
    EXPECT_EQ(ItemOf(fillImage_).clip, (PixelRect{110, 55, 230, 30}));

    mask_.SetPadding({.right = 500});  // more than the width: nothing shows
    DrawFrame();
    EXPECT_TRUE(ItemOf(fillImage_).clip.isEmpty());
}

TEST_F(RectMask2DTest, NestedMasksIntersectAndClipPointersToo) {
    fillImage_.SetSprite(MakeSprite("fill", 8, 8));
    mask_.SetPadding({.right = 200});
    RectTransform& inner = CreateUiObject("inner", &fill_);
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetSizeDelta({0, 0});
    inner.gameObject().AddComponent<RectMask2D>().SetPadding({.left = 150});
    RectTransform& dot = CreateUiObject("dot", &inner);
    Image& dotImage = dot.gameObject().AddComponent<Image>();
    dotImage.SetSprite(MakeSprite("dot", 8, 8));
    dot.SetAnchors({0, 0}, {1, 1});
    dot.SetSizeDelta({0, 0});
    DrawFrame();
    // The outer mask leaves x 100..300 and the inner one, stretched over the whole fill, leaves
    // 250..500; their overlap is 250..300.
    EXPECT_EQ(ItemOf(dotImage).clip, (PixelRect{250, 50, 50, 40}));

    EventSystem events(runtime_);
    EXPECT_EQ(events.Raycast({275, 70}), &dot.gameObject());
    EXPECT_EQ(events.Raycast({320, 70}), &bar_.gameObject());  // hidden part of the fill: the frame
    // Left of the inner mask's edge the dot is clipped away, but the outer mask still shows the
    // fill, which takes the hit; inner has no graphic to catch it.
    EXPECT_EQ(events.Raycast({150, 70}), &fill_.gameObject());
}

}  // namespace
}  // namespace engine::ui
