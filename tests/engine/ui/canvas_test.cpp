#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class CanvasTest : public UiTest {
protected:
    // An image whose red channel names it in the frame.
    Image& Tagged(RectTransform& parent, const char* name, float tag) {
        Image& image = MakeRect(name, parent, {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
        image.SetColor({tag, 0, 0, 1});
        return image;
    }

    std::vector<float> DrawnTags() {
        DrawFrame();
        std::vector<float> tags;
        for (const auto& q : Quads()) tags.push_back(q.color().r);
        return tags;
    }
};

TEST_F(CanvasTest, DrawsCanvasesBySortingOrderAndTheirTreesParentsFirst) {
    RectTransform& front = MakeCanvas("front", 5);
    RectTransform& back = MakeCanvas("back", 0);
    Tagged(front, "front image", 0.9f);
    Image& panel = Tagged(back, "panel", 0.1f);
    Tagged(panel.rectTransform(), "label", 0.2f);
    Image& icon = Tagged(back, "icon", 0.3f);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));

    icon.transform().SetAsFirstSibling();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.9f}));

    back.gameObject().GetComponent<Canvas>()->SetSortingOrder(10);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.9f, 0.3f, 0.1f, 0.2f}));
}

TEST_F(CanvasTest, InactiveObjectsAndDisabledCanvasesHideTheirSubtrees) {
    RectTransform& root = MakeCanvas();
    Image& window = Tagged(root, "window", 0.1f);
    Tagged(window.rectTransform(), "title", 0.2f);
    // A canvas inside another is laid out as a child and switches its subtree on and off.
    RectTransform& popup = MakeRect("popup", root, {0, 0}, {400, 300});
    popup.SetAnchors({0, 0}, {0, 0});
    popup.SetPivot({0, 0});
    Canvas& popupCanvas = popup.gameObject().AddComponent<Canvas>();
    Tagged(popup, "popup text", 0.3f);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(popup.GetWorldCorners()[2], (Vector3{400, 300, 0}));
    EXPECT_FALSE(popupCanvas.isRootCanvas());
    EXPECT_EQ(&popupCanvas.rootCanvas(), root.gameObject().GetComponent<Canvas>());

    popupCanvas.SetEnabled(false);
    window.gameObject().SetActive(false);
    EXPECT_TRUE(DrawnTags().empty());

    window.gameObject().SetActive(true);
    root.gameObject().GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(DrawnTags().empty());
}

TEST_F(CanvasTest, TheRootFollowsTheScreenAndTheScaler) {
    RectTransform& root = MakeCanvas();
    Screen::SetSize(540, 960);
    EXPECT_EQ(root.rect(), (Rect{-540, -960, 1080, 1920}));
    root.GetWorldCorners();
    EXPECT_EQ(root.transform().localPosition(), (Vector3{270, 480, 0}));
    EXPECT_EQ(root.transform().localScale(), (Vector3{0.5f, 0.5f, 1}));
    Canvas& canvas = *root.gameObject().GetComponent<Canvas>();
    EXPECT_EQ(canvas.WorldToScreenPoint({12, 34, 0}), (Vector2{12, 34}));
}

}  // namespace
}  // namespace engine::ui
