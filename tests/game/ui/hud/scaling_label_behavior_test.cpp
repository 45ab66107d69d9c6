/*
 * Checks a counter that keeps an icon and a label of changing width side by side at a fixed gap.
 * The gap is measured from the authored layout, then SetAmount writes the text and places both
 * parts for the chosen alignment. With the punch on, SetAmount also starts a scale animation,
 * which needs the EasingManager and runtime steps.
 */
#include "game/ui/hud/scaling_label_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::UI {
namespace {

class ScalingLabelTest : public ::testing::Test {
protected:
    ScalingLabelTest() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        // The batch stays open to the end of the constructor, so the layout and the label and icon
        // references are set before the behaviour becomes active and measures the gap.
        engine::ActivationBatch authored;
        engine::ui::RectTransform& root = engine::ui::CreateUiObject("counter");
        icon_ = &engine::ui::CreateUiObject("icon", &root);
        icon_->SetSizeDelta({80, 80});
        icon_->SetAnchoredPosition({0, 0});
        label_ = &engine::ui::CreateUiObject("label", &root);
        label_->SetSizeDelta({100, 80});
        // Half the icon, the gap and half the label give a centre at 110.
        label_->SetAnchoredPosition({40 + 20 + 50, 0});  // a 20-unit gap after the icon
        text_ = &label_->gameObject().AddComponent<engine::ui::Text>();
        text_->SetFontSize(40);
        behaviour_ = &root.gameObject().AddComponent<ScalingLabelBehavior>();
        behaviour_->label = text_;
        behaviour_->icon = &icon_->gameObject().AddComponent<engine::ui::Image>();
    }

    engine::Runtime runtime_;
    engine::ui::RectTransform* icon_;
    engine::ui::RectTransform* label_;
    engine::ui::Text* text_;
    ScalingLabelBehavior* behaviour_;
};

TEST_F(ScalingLabelTest, KeepsTheAuthoredGapInEveryAlignment) {
    EXPECT_FLOAT_EQ(behaviour_->spacing(), 20);
    behaviour_->SetAmount(12345);
    float L = text_->preferredWidth();
    ASSERT_GT(L, 0);
    EXPECT_EQ(text_->text(), "12345");
    // Left alignment starts at 0: the icon spans 0 to 80 and the label begins at 100. For a text
    // 120 wide, its centre is at 160.
    EXPECT_FLOAT_EQ(icon_->anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(label_->anchoredPosition().x, L / 2 + 80 + 20);

    behaviour_->aligment = AligmentType::Center;
    // Setting the field alone moves nothing; the positions change on the recalculation.
    behaviour_->RecalculatePositions();
    // Half the whole width. With a text of 120 it is 110, so the label's centre is at 50 and the
    // icon's at -70, still 20 apart at their edges.
    float h = (L + 80 + 20) / 2;
    EXPECT_FLOAT_EQ(label_->anchoredPosition().x, h - L / 2);
    EXPECT_FLOAT_EQ(icon_->anchoredPosition().x, 40 - h);

    behaviour_->aligment = AligmentType::Right;
    behaviour_->RecalculatePositions();
    // Right alignment ends at 0. With a text of 120 the label's centre is at -60 and the icon's at
    // -180.
    EXPECT_FLOAT_EQ(label_->anchoredPosition().x, -L / 2);
    EXPECT_FLOAT_EQ(icon_->anchoredPosition().x, -L - 20 - 40);
}

TEST_F(ScalingLabelTest, ASecondChangeCompletesTheRunningPunchFirst) {
    behaviour_->isPunch = true;
    behaviour_->SetAmount(1);
    runtime_.Step(0.05);
    EXPECT_TRUE(behaviour_->isPunching());
    EXPECT_NE(label_->transform().localScale().x, 1.0f);
    behaviour_->SetAmount(22);
    EXPECT_TRUE(behaviour_->isPunching()) << "a new punch started";
    // These steps add up to 0.24 seconds, enough for the second punch to finish.
    for (int i = 0; i < 12; ++i) runtime_.Step(0.02);
    EXPECT_FALSE(behaviour_->isPunching());
    EXPECT_FLOAT_EQ(label_->transform().localScale().x, 1.0f) << "the punch ends at rest";
    EXPECT_FLOAT_EQ(label_->sizeDelta().x, text_->preferredWidth()) << "laid out when it ended";
}

}  // namespace
}  // namespace Halcyon::UI
