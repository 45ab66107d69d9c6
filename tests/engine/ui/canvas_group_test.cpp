/*
 * Checks how the settings of nested CanvasGroups combine on the way down to an image. The window
 * and the row inside it each carry a group, and the icon in the row carries the image. Results are
 * read from the alpha of the drawn quad or from StateAt.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class CanvasGroupTest : public UiTest {
protected:
    RectTransform& canvas_ = MakeCanvas();
    RectTransform& window_ = MakeRect("window", canvas_, {0, 0}, {600, 600});
    RectTransform& row_ = MakeRect("row", window_, {0, 0}, {500, 100});
    RectTransform& icon_ = MakeRect("icon", row_, {0, 0}, {80, 80});
    CanvasGroup& windowGroup_ = window_.gameObject().AddComponent<CanvasGroup>();
    CanvasGroup& rowGroup_ = row_.gameObject().AddComponent<CanvasGroup>();
    Image& image_ = icon_.gameObject().AddComponent<Image>();

    // Draws a new frame on each call, so it sees the latest settings. -1 can't be an alpha and
    // stands for nothing drawn.
    float DrawnAlpha() {
        DrawFrame();
        auto quads = Quads();
        return quads.empty() ? -1 : quads.back().color().a;
    }
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTreeUnlessAGroupStartsAfresh) {
    image_.SetColor({1, 1, 1, 0.8f});
    windowGroup_.SetAlpha(0.5f);
    rowGroup_.SetAlpha(0.5f);
    // 0.8 * 0.5 * 0.5 = 0.2; without one of the groups it is 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(DrawnAlpha(), 0.2f, 1e-6f);

    rowGroup_.SetIgnoreParentGroups(true);
    EXPECT_NEAR(DrawnAlpha(), 0.4f, 1e-6f);

    rowGroup_.SetIgnoreParentGroups(false);
    rowGroup_.SetEnabled(false);  // a disabled group has no say
    EXPECT_NEAR(DrawnAlpha(), 0.4f, 1e-6f);

    windowGroup_.SetAlpha(0);  // nothing to draw, and no text to rasterise for it
    EXPECT_EQ(DrawnAlpha(), -1);
}

TEST_F(CanvasGroupTest, InteractionAndRaycastBlockingCombineDownTheTree) {
    windowGroup_.SetInteractable(false);
    rowGroup_.SetBlocksRaycasts(false);
    GroupState state = CanvasGroup::StateAt(icon_.transform());
    EXPECT_FALSE(state.interactable);
    EXPECT_FALSE(state.blocksRaycasts);

    // The row now drops the window's interactable = false but still applies its own blocksRaycasts
    // = false.
    rowGroup_.SetIgnoreParentGroups(true);
    state = CanvasGroup::StateAt(icon_.transform());
    EXPECT_TRUE(state.interactable);
    EXPECT_FALSE(state.blocksRaycasts);
    EXPECT_TRUE(CanvasGroup::StateAt(canvas_.transform()).interactable);
}

}  // namespace
}  // namespace engine::ui
