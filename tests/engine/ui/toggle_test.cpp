/*
 * Clicks and sets a toggle and checks its value, its check mark and the changes it announces. The
 * fixture's handler records each announced value in changes_, so a test can tell a silent change
 * from an announced one.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class ToggleTest : public UiTest {
protected:
    ToggleTest() {
        toggle_.gameObject().AddComponent<Image>();
        toggle_.SetGraphic(&check_);
        recording_ = toggle_.onValueChanged.Subscribe([this](bool on) { changes_.push_back(on); });
    }

    RectTransform& canvas_ = MakeCanvas();
    // The members build on one another in this order: canvas, switch, then the mark as the
    // switch's child.
    Toggle& toggle_ = MakeRect("Music", canvas_, {}, {120, 120}).gameObject().AddComponent<Toggle>();
    Image& check_ = MakeRect("check", toggle_.rectTransform(), {}, {80, 80}).gameObject().AddComponent<Image>();
    EventSystem events_{runtime_};
    std::vector<bool> changes_;
    // Declared last and so destroyed first, while changes_, which the handler writes to, still
    // exists.
    Subscription recording_;
};

TEST_F(ToggleTest, AClickFlipsItAndTellsTheNewValue) {
    EXPECT_TRUE(toggle_.isOn());
    EXPECT_TRUE(events_.Click(toggle_.gameObject()));
    EXPECT_FALSE(toggle_.isOn());
    EXPECT_FALSE(check_.enabled());
    EXPECT_TRUE(events_.Click(toggle_.gameObject()));
    EXPECT_EQ(changes_, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check_.enabled());

    toggle_.SetInteractable(false);
    // The click must leave the value at true, where the second click put it.
    events_.Click(toggle_.gameObject());
    EXPECT_TRUE(toggle_.isOn());
}

TEST_F(ToggleTest, SettingWithoutNotifyingShowsTheValueSilently) {
    toggle_.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle_.isOn());
    EXPECT_FALSE(check_.enabled());
    toggle_.SetIsOn(false);  // no change, no event
    EXPECT_TRUE(changes_.empty());
    toggle_.SetIsOn(true);
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
    DrawFrame();
    EXPECT_EQ(Quads().size(), 2u);  // the switch and its check mark
}

}  // namespace
}  // namespace engine::ui
