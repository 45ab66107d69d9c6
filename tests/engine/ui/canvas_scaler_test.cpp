/*
 * Checks the scale factor that a CanvasScaler computes for a screen size and hands to its Canvas,
 * and which settings it refuses or clamps.
 */
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class CanvasScalerTest : public UiTest {};

TEST_F(CanvasScalerTest, BlendsTheWidthAndHeightRatiosOnALogScale) {
    struct Case {
        Vector2 screen;
        float match, expected;
    };
    // The factor is (width / 1080)^(1 - match) * (height / 1920)^match. For 1200x1600 the ratios
    // are 1200 / 1080 = 10/9 and 1600 / 1920 = 5/6, and a match of 0.5 gives the root of their
    // product, 0.96225.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},        {{1080, 1920}, 1, 1},
        {{540, 960}, 0, 0.5f},       {{540, 960}, 1, 0.5f},  // same aspect: both modes agree
        {{1200, 1600}, 0, 10 / 9.0f}, {{1200, 1600}, 1, 5 / 6.0f},
        {{1200, 1600}, 0.5f, 0.962250f},  // the geometric mean of 10/9 and 5/6
        {{1920, 1080}, 0, 16 / 9.0f}, {{1920, 1080}, 1, 0.5625f},  // a landscape desktop window
    };
    CanvasScaler& scaler = *MakeCanvas().gameObject().GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasScalerTest, DrivesItsCanvasUntilDisabled) {
    RectTransform& root = MakeCanvas("Canvas", 0, 1);
    Canvas& canvas = *root.gameObject().GetComponent<Canvas>();
    CanvasScaler& scaler = *root.gameObject().GetComponent<CanvasScaler>();
    Screen::SetSize(1200, 1600);
    // This canvas matches the height, so the factor is 1600 / 1920 = 5/6 and the width in canvas
    // units is 1200 / (5/6) = 1440.
    EXPECT_NEAR(canvas.scaleFactor(), 5 / 6.0f, 1e-5f);
    EXPECT_NEAR(canvas.size().x, 1440, 1e-2f);

    scaler.SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);

    // Set while the scaler is still in charge; the canvas's own factor holds once the scaler is
    // disabled.
    canvas.SetScaleFactor(1.5f);
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
    EXPECT_NEAR(canvas.size().y, 1600 / 1.5f, 1e-3f);
}

TEST_F(CanvasScalerTest, RefusesSizesThatCannotScale) {
    LogCapture log;
    CanvasScaler& scaler = *MakeCanvas().gameObject().GetComponent<CanvasScaler>();
    // A zero width would mean dividing by zero. Both bad sizes leave the old value in place and
    // log one error each.
    scaler.SetReferenceResolution({0, 1920});
    scaler.SetScaleFactor(-1);
    EXPECT_EQ(scaler.referenceResolution(), (Vector2{1080, 1920}));
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // An out-of-range match is clamped to 1 instead of being refused.
    scaler.SetMatchWidthOrHeight(3);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1);
}

}  // namespace
}  // namespace engine::ui
