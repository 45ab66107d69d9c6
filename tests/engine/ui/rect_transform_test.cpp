#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::ExpectNear;
using testing::UiTest;

struct Box {
    Vector2 min, max;  // screen pixels
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool nested;  // under a 600x400 parent whose bottom-left sits at the canvas centre
    Box reference;    // 1080x1920, either match mode: one screen pixel per unit
    Box wideByWidth;  // 1200x1600, match 0: 10/9 pixels per unit, canvas 1080x1440 units
    Box wideByHeight;  // 1200x1600, match 1: 5/6 pixels per unit, canvas 1440x1920 units
};

// Expected boxes worked out by hand: corner anchors keep their distance to that corner in units,
// stretched anchors grow with the canvas, centred ones stay at the screen's centre.
const LayoutCase kCases[] = {
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, false,
     {{860, 1790}, {1060, 1890}},
     {{955.556f, 1455.556f}, {1177.778f, 1566.667f}},
     {{1016.667f, 1491.667f}, {1183.333f, 1575}}},
    {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}, false,
     {{20, 10}, {1060, 160}},
     {{22.222f, 11.111f}, {1177.778f, 177.778f}},
     {{16.667f, 8.333f}, {1183.333f, 133.333f}}},
    {"top bar hung from its top-left corner", {0, 1}, {1, 1}, {0, 1}, {30, -50}, {-60, 200}, false,
     {{30, 1670}, {1050, 1870}},
     {{33.333f, 1322.222f}, {1166.667f, 1544.444f}},
     {{25, 1391.667f}, {1175, 1558.333f}}},
    {"centre, pivot on the left edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {10, 0}, {100, 50}, false,
     {{550, 935}, {650, 985}},
     {{611.111f, 772.222f}, {722.222f, 827.778f}},
     {{608.333f, 779.167f}, {691.667f, 820.833f}}},
    {"full stretch inset left and top", {0, 0}, {1, 1}, {0.5f, 0.5f}, {25, -100}, {-50, -200}, false,
     {{50, 0}, {1080, 1720}},
     {{55.556f, 0}, {1200, 1377.778f}},
     {{41.667f, 0}, {1200, 1433.333f}}},
    {"middle half of a parent, hanging from a line", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 1}, {0, 20}, {0, 60},
     true,
     {{690, 1120}, {990, 1180}},
     {{766.667f, 977.778f}, {1100, 1044.444f}},
     {{725, 933.333f}, {975, 983.333f}}},
};

class RectTransformTest : public UiTest {
protected:
    RectTransform& Build(const LayoutCase& c, RectTransform& canvas) {
        RectTransform* parent = &canvas;
        if (c.nested) {
            parent = &CreateUiObject("parent", &canvas);
            parent->SetPivot({0, 0});
            parent->SetSizeDelta({600, 400});
        }
        RectTransform& r = CreateUiObject(c.name, parent);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.anchoredPosition);
        r.SetSizeDelta(c.sizeDelta);
        return r;
    }

    static void ExpectBox(RectTransform& r, const Box& expected) {
        std::array<Vector3, 4> corners = r.GetWorldCorners();
        ExpectNear(corners[0], expected.min);
        ExpectNear(corners[2], expected.max);
    }
};

TEST_F(RectTransformTest, AnchorsAndPivotsResolveAcrossResolutionsAndMatchModes) {
    struct Screen_ {
        int width, height;
        float match;
        Box LayoutCase::*expected;
    };
    const Screen_ screens[] = {{1080, 1920, 0, &LayoutCase::reference},
                               {1080, 1920, 1, &LayoutCase::reference},
                               {1200, 1600, 0, &LayoutCase::wideByWidth},
                               {1200, 1600, 1, &LayoutCase::wideByHeight}};
    for (const Screen_& s : screens) {
        Screen::SetSize(s.width, s.height);
        RectTransform& canvas = MakeCanvas("Canvas", 0, s.match);
        for (const LayoutCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                         " match " + std::to_string(s.match));
            ExpectBox(Build(c, canvas), c.*s.expected);
        }
        Object::Destroy(&canvas.gameObject());
        runtime_.Step(0.016);
    }
}

TEST_F(RectTransformTest, LayoutFollowsAScreenResizeWithoutWaitingForAFrame) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& r = Build(kCases[0], canvas);
    ExpectBox(r, kCases[0].reference);
    Screen::SetSize(1200, 1600);
    ExpectBox(r, kCases[0].wideByWidth);
    EXPECT_NEAR(canvas.rect().width, 1080, 1e-3f);
    EXPECT_NEAR(canvas.rect().height, 1440, 1e-3f);
}

TEST_F(RectTransformTest, ALocalPositionWrittenByOtherCodeBecomesTheAnchoredPosition) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& r = MakeRect("badge", canvas, {-40, -40}, {80, 80});
    r.SetAnchors({1, 1}, {1, 1});
    // A pool resetting the local transform puts the pivot on the parent's centre, as engines do.
    r.transform().SetLocalPosition({0, 0, 5});
    ExpectNear(r.GetWorldCorners()[0], {500, 920});
    EXPECT_EQ(r.anchoredPosition3D(), (Vector3{-540, -960, 5}));

    // Reparenting that keeps the world position keeps the rectangle where it is on screen.
    RectTransform& other = MakeRect("other", canvas, {200, 300}, {400, 400});
    r.transform().SetParent(&other.transform(), true);
    ExpectNear(r.GetWorldCorners()[0], {500, 920});
    // Its pivot, (540, 960) on screen, is (-200, -300) from the new parent's centre, which is
    // (-400, -500) from that parent's top-right corner, its anchor.
    ExpectNear(r.anchoredPosition(), {-400, -500});
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndSizesKeepTheAnchors) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& r = CreateUiObject("panel", &canvas);
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    r.SetOffsetMin({10, 20});
    ExpectNear(r.GetWorldCorners()[0], {10, 20});
    ExpectNear(r.GetWorldCorners()[2], {1080, 1920});
    r.SetOffsetMax({-30, -40});
    ExpectNear(r.GetWorldCorners()[0], {10, 20});
    ExpectNear(r.GetWorldCorners()[2], {1050, 1880});
    ExpectNear(r.offsetMin(), {10, 20});
    ExpectNear(r.offsetMax(), {-30, -40});

    r.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    EXPECT_NEAR(r.rect().width, 300, 1e-3f);
    EXPECT_NEAR(r.sizeDelta().x, 300 - 1080, 1e-3f);
    EXPECT_NEAR(r.rect().height, 1860, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoARotatedRectangle) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& r = MakeRect("dial", canvas, {0, 0}, {200, 100});
    r.transform().SetLocalRotation(90);  // its width now runs up the screen
    ExpectNear(*r.ScreenPointToLocal({540, 960 + 80}), {80, 0});
    EXPECT_TRUE(r.ContainsScreenPoint({540, 960 + 80}));
    EXPECT_FALSE(r.ContainsScreenPoint({540 + 80, 960}));
    ExpectNear(*r.ScreenCenter(), {540, 960});

    RectTransform& loose = CreateUiObject("not on a canvas");
    EXPECT_FALSE(loose.ScreenPointToLocal({0, 0}).has_value());
}

}  // namespace
}  // namespace engine::ui
