/*
 * Checks, through pointer events in screen pixels, that a Button clicks only when the press and
 * the release both land on it.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class ButtonTest : public UiTest {
protected:
    RectTransform& canvas_ = MakeCanvas();
    // Gets no graphic here; each test adds the one that is to catch the pointer.
    Button& button_ = MakeRect("Play", canvas_, {}, {300, 150}).gameObject().AddComponent<Button>();
    EventSystem events_{runtime_};
    int clicks_ = 0;
};

TEST_F(ButtonTest, ClicksOncePerPressReleasedOverIt) {
    button_.gameObject().AddComponent<Image>();
    Subscription counting = button_.onClick.Subscribe([this] { ++clicks_; });
    // The button is centred on (540, 960) and covers x 390 to 690 and y 885 to 1035, so (600,
    // 1000) is still on it and (540, 1200) is not.
    events_.Process(3, PointerPhase::Began, {540, 960});
    EXPECT_EQ(clicks_, 0);  // a press alone is no click
    events_.Process(3, PointerPhase::Ended, {600, 1000});
    EXPECT_EQ(clicks_, 1);
    events_.Process(3, PointerPhase::Began, {540, 960});
    events_.Process(3, PointerPhase::Ended, {540, 1200});  // released outside
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(events_.Click(button_.gameObject()));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(ButtonTest, AButtonWithoutAGraphicOfItsOwnIsClickedThroughItsChildren) {
    // The label covers only x 490 to 590, so the later press at x 640 meets no graphic and does
    // not click.
    MakeRect("label", button_.rectTransform(), {}, {100, 40}).gameObject().AddComponent<Image>();
    Subscription counting = button_.onClick.Subscribe([this] { ++clicks_; });
    EXPECT_TRUE(events_.Click(button_.gameObject()));
    EXPECT_EQ(clicks_, 1);
    events_.Process(0, PointerPhase::Began, {540 + 100, 960});  // inside the button, off its label
    events_.Process(0, PointerPhase::Ended, {540 + 100, 960});
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace engine::ui
