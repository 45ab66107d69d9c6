/*
 * Checks that a rectangle follows the part of the screen free of notches by moving its anchors.
 * The fixture hangs a bar from the top of that rectangle, so the tests can see both the anchors
 * and where a child ends up. A change to the screen takes a runtime step to arrive.
 */
#include "game/ui/hud/safe_area_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Halcyon::UI {
namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    SafeAreaTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::ui::RectTransform& root = engine::ui::CreateUiObject("Canvas");
        root.gameObject().AddComponent<engine::ui::Canvas>();
        root.gameObject().AddComponent<engine::ui::CanvasScaler>();
        area_ = &engine::ui::CreateUiObject("safeArea", &root);
        area_->gameObject().AddComponent<SafeAreaBehavior>();
        top_ = &engine::ui::CreateUiObject("bar", area_);
        // The bar is 100 high with its centre 50 below the top anchor, so its upper edge coincides
        // with the area's top.
        top_->SetAnchors({0.5f, 1}, {0.5f, 1});
        top_->SetSizeDelta({100, 100});
        top_->SetAnchoredPosition({0, -50});
    }
    ~SafeAreaTest() override {
        // Screen settings are static and would otherwise carry over into later tests.
        engine::Screen::SetSafeArea({});
        engine::Screen::SetSize(540, 960);
    }
    // The bar's top edge in screen pixels.
    float BarTop() { return top_->GetWorldCorners()[2].y; }

    engine::Runtime runtime_;
    engine::ui::RectTransform* area_;
    engine::ui::RectTransform* top_;
};

TEST_F(SafeAreaTest, WithoutInsetsItIsTheWholeScreen) {
    EXPECT_EQ(area_->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(area_->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_NEAR(BarTop(), 1920, 0.01f);
}

TEST_F(SafeAreaTest, WhatHangsFromTheTopMovesBelowANotchAndBackWhenItGoes) {
    engine::Screen::SetSafeArea({0, 60, 1080, 1740});  // 120 pixels at the top, 60 at the bottom
    runtime_.Step(0.02);
    // Anchors are fractions of the screen: the area ends at 60 + 1740 = 1800 of 1920, which is
    // 0.9375.
    EXPECT_NEAR(area_->anchorMax().y, 1800.0f / 1920, 1e-6f);
    EXPECT_NEAR(area_->anchorMin().y, 60.0f / 1920, 1e-6f);
    EXPECT_NEAR(BarTop(), 1800, 0.01f);

    engine::Screen::SetSafeArea({});
    runtime_.Step(0.02);
    EXPECT_NEAR(BarTop(), 1920, 0.01f);
}

TEST_F(SafeAreaTest, ARotatedScreenIsFollowed) {
    engine::Screen::SetSize(1920, 1080);
    engine::Screen::SetSafeArea({90, 0, 1740, 1080});  // a notch on each side in landscape
    runtime_.Step(0.02);
    EXPECT_NEAR(area_->anchorMin().x, 90.0f / 1920, 1e-6f);
    // The right edge lies at 90 + 1740 = 1830, leaving 90 pixels on either side.
    EXPECT_NEAR(area_->anchorMax().x, 1830.0f / 1920, 1e-6f);
    EXPECT_NEAR(area_->anchorMax().y, 1, 1e-6f);
}

}  // namespace
}  // namespace Halcyon::UI
