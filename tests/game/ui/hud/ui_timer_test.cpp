/*
 * Checks the run clock's text and its fading. The table calls the static Format alone, which needs
 * no scene. The fade tests build a timer and its text on one object, call Hide and Show, and step
 * the runtime to watch the text's alpha and whether the object is active.
 */
#include "game/ui/hud/ui_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::UI {
namespace {

struct ClockCase {
    std::string name;
    double seconds;
    std::string shown;
};

class ClockFormat : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockFormat, ShowsMinutesAndTruncatedSecondsWithoutHours) {
    EXPECT_EQ(UITimer::Format(GetParam().seconds), GetParam().shown);
}

// Whole hours are dropped, not carried into the minutes: 3665 - 3600 leaves 65 seconds, shown as
// 01:05. Negative and NaN inputs give 00:00, and even a value far too large for an integer must
// still give a proper reading.
INSTANTIATE_TEST_SUITE_P(
    Times, ClockFormat,
    ::testing::Values(ClockCase{"StageStart", 0, "00:00"}, ClockCase{"SixtyFiveSeconds", 65, "01:05"},
                      ClockCase{"SecondsAreTruncated", 59.999, "00:59"}, ClockCase{"TenMinutes", 600, "10:00"},
                      ClockCase{"LastSecondOfTheHour", 3599.9, "59:59"}, ClockCase{"ExactlyOneHour", 3600, "00:00"},
                      ClockCase{"AnHourAndSixtyFiveSeconds", 3665, "01:05"},
                      ClockCase{"NegativeShowsTheStart", -3, "00:00"},
                      ClockCase{"NotANumberShowsTheStart", std::numeric_limits<double>::quiet_NaN(), "00:00"},
                      ClockCase{"FarBeyondAnyRun", 1e300, "46:40"}),
    [](const auto& info) { return info.param.name; });

class ClockFadeTest : public ::testing::Test {
protected:
    ClockFadeTest() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        engine::ui::RectTransform& rect = engine::ui::CreateUiObject("timer");
        text_ = &rect.gameObject().AddComponent<engine::ui::Text>();
        timer_ = &rect.gameObject().AddComponent<UITimer>();
        timer_->timerText = text_;
    }
    void Seconds(double s) {
        // Rounded to whole steps of a hundredth, so 0.35 seconds is 35 steps.
        for (int i = 0; i < int(s * 100 + 0.5); ++i) runtime_.Step(0.01);
    }

    engine::Runtime runtime_;
    engine::ui::Text* text_;
    UITimer* timer_;
};

TEST_F(ClockFadeTest, HideFadesOutThenSwitchesOffAndShowBringsItBack) {
    timer_->Hide();
    // About the middle of the fade, where the object must still be active or the fade would not be
    // seen.
    Seconds(0.15);
    EXPECT_TRUE(timer_->gameObject().activeSelf());
    EXPECT_GT(text_->color().a, 0.2f);
    EXPECT_LT(text_->color().a, 0.8f);
    Seconds(0.2);
    EXPECT_FALSE(timer_->gameObject().activeSelf());
    // The text sits on the object just switched off, but its colour can still be read.
    EXPECT_FLOAT_EQ(text_->color().a, 0);

    timer_->Show();
    // The object is active again at once, before any step, and only the alpha takes time to
    // return.
    EXPECT_TRUE(timer_->gameObject().activeSelf());
    Seconds(0.35);
    EXPECT_FLOAT_EQ(text_->color().a, 1);

    timer_->Hide();
    Seconds(0.1);
    timer_->Show();  // stops the fade-out before it switches the clock off
    // Long enough for the earlier fade-out to have ended, so a leftover switch-off would show up
    // here.
    Seconds(0.5);
    EXPECT_TRUE(timer_->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(text_->color().a, 1);
}

}  // namespace
}  // namespace Halcyon::UI
