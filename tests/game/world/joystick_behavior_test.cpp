/*
 * Presses, drags and releases the on-screen stick through injected touch and mouse input during a
 * run, then checks what it shows and reports. Each helper injects one event and runs one frame, so
 * the stick has reacted by the time a test looks. Positions going in are screen pixels, while the
 * handle and base are laid out in canvas units, and the canvas scale factor converts between them.
 */
#include "game/world/joystick_behavior.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon {
namespace {

// The in-run screen's stick, pressed through the input system as a finger would.
class JoystickTest : public testing::StageRunTest {
protected:
    // The run has to be started before any test body, since Stick() dereferences
    // JoystickBehavior::Instance without a check.
    void SetUp() override {
        StageRunTest::SetUp();
        StartRun();
    }
    static JoystickBehavior& Stick() { return *JoystickBehavior::Instance; }
    static float Alpha() { return Stick().backgroundImage->color().a; }
    // The base's radius in screen pixels.
    static float Radius() {
        // Half the base's width is in canvas units; times the scale factor it becomes pixels, so a
        // base 200 wide at scale 2 has a radius of 200 pixels.
        auto* base = Stick().backgroundImage->GetComponent<engine::ui::RectTransform>();
        return base->size().x / 2 * Stick().canvas->scaleFactor();
    }
    static engine::Vector2 HandlePosition() {
        return Stick().handleImage->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    }
    // Press, Drag and Release share pointer 0, so together they act as one finger.
    void Press(engine::Vector2 at) {
        input_.InjectPointerDown(0, at);
        Frames(1);
    }
    void Drag(engine::Vector2 to) {
        input_.InjectPointerMove(0, to);
        Frames(1);
    }
    void Release(engine::Vector2 at) {
        input_.InjectPointerUp(0, at);
        Frames(1);
    }
    // Worked out when the fixture is constructed, before SetUp, so the screen must already have
    // its size by then. The point lies in the lower part of the screen that the stick accepts.
    const engine::Vector2 press_{float(engine::Screen::width()) * 0.3f, float(engine::Screen::height()) * 0.2f};
};

TEST_F(JoystickTest, OnADesktopTheStickShowsOnlyWhilePressedAndWhereItIsPressed) {
    EXPECT_EQ(Alpha(), 0);
    Press(press_);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(Stick().IsBeingUsed());
    auto centre = Stick().backgroundImage->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    // The centre may be absent, so it is asserted before it is dereferenced.
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, press_.x, 0.5);
    EXPECT_NEAR(centre->y, press_.y, 0.5);
    Release(press_);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(Stick().IsBeingUsed());
    EXPECT_EQ(Stick().Value(), (engine::Vector2{0, 0}));
}

// The stick floats: a press anywhere on the lower screen (above the banner's strip) brings its
// base under the finger; the upper screen is the field's, and a press there is not the stick's.
TEST_F(JoystickTest, APressAnywhereOnTheLowerScreenBringsTheStickUnderTheFinger) {
    struct Case {
        const char* where;
        float x, y;  // fractions of the screen, from its bottom left
        bool takes;
    };
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    int touches = 0;
    engine::Subscription counting = Stick().OnBeingUsed.Subscribe([&] { ++touches; });
    // The cases bracket the area's limits: its top lies between 0.58 and 0.8 of the height, and
    // its bottom between 0.02 and 0.12.
    for (const Case& c : {Case{"bottom left, over the banner", 0.04f, 0.12f, true},
                          Case{"bottom right", 0.96f, 0.12f, true}, Case{"middle", 0.5f, 0.45f, true},
                          Case{"just under the top of the area", 0.3f, 0.58f, true},
                          Case{"the upper screen", 0.5f, 0.8f, false}, Case{"on the banner", 0.5f, 0.02f, false}}) {
        engine::Vector2 at{c.x * w, c.y * h};
        // Counted as a difference, so each case is judged alone whatever the earlier ones added.
        const int touchesBefore = touches;
        Press(at);
        EXPECT_EQ(Stick().IsBeingUsed(), c.takes) << c.where;
        EXPECT_EQ(touches - touchesBefore, c.takes ? 1 : 0) << c.where << ": OnBeingUsed at every touch-down";
        EXPECT_EQ(Alpha(), c.takes ? 1 : 0) << c.where;
        if (c.takes) {
            auto centre = Stick().backgroundImage->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
            ASSERT_TRUE(centre) << c.where;
            EXPECT_NEAR(centre->x, at.x, 0.5) << c.where;
            EXPECT_NEAR(centre->y, at.y, 0.5) << c.where;
        }
        // Released even when the stick did not take the press, so pointer 0 is up again before the
        // next case.
        Release(at);
        EXPECT_FALSE(Stick().IsBeingUsed()) << c.where;
    }
}

// On a desktop the mouse does what a finger does: press, drag, release.
TEST_F(JoystickTest, TheMouseFloatsAndDragsTheStickLikeAFinger) {
    const engine::Vector2 at{float(engine::Screen::width()) * 0.7f, float(engine::Screen::height()) * 0.3f};
    input_.InjectMouseButton(0, true, at);
    Frames(1);
    ASSERT_TRUE(Stick().IsBeingUsed());
    EXPECT_EQ(Alpha(), 1);
    auto centre = Stick().backgroundImage->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, at.x, 0.5);
    EXPECT_NEAR(centre->y, at.y, 0.5);
    // Two radii to the left is past the rim, so the value is cut to length one.
    input_.InjectMouseMove(at + engine::Vector2{-2 * Radius(), 0});
    Frames(1);
    EXPECT_NEAR(Stick().Value().x, -1, 1e-4);
    input_.InjectMouseButton(0, false, at + engine::Vector2{-2 * Radius(), 0});
    Frames(1);
    EXPECT_FALSE(Stick().IsBeingUsed());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Stick().Value(), (engine::Vector2{0, 0}));
}

TEST_F(JoystickTest, ADragPastTheRimGivesLengthOneAndTheHandleStopsAtItsRange) {
    Press(press_);
    Drag(press_ + engine::Vector2{2 * Radius(), 0});
    EXPECT_NEAR(Stick().Value().x, 1, 1e-4);
    EXPECT_NEAR(Stick().Value().y, 0, 1e-4);
    // Back to canvas units, because the handle's anchored position is measured in them; the handle
    // stops at handleRange times this radius however far the finger goes.
    float radiusInCanvasUnits = Radius() / Stick().canvas->scaleFactor();
    EXPECT_NEAR(HandlePosition().x, Stick().handleRange * radiusInCanvasUnits, 1e-2);
}

TEST_F(JoystickTest, ADragInsideTheDeadZoneReadsZeroWhileStillInUse) {
    Stick().deadZone = 0.2f;
    Press(press_);
    Drag(press_ + engine::Vector2{0.1f * Radius(), 0});
    EXPECT_EQ(Stick().Value(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(Stick().IsBeingUsed());
    // Measured from the press, not from the previous drag. Past the dead zone the value is the
    // plain fraction of the radius: -0.5, not the -0.375 that stretching 0.2 to 1 over the full
    // range would give.
    Drag(press_ + engine::Vector2{0, -0.5f * Radius()});
    EXPECT_NEAR(Stick().Value().y, -0.5f, 1e-3);
}

// How far the stick is pushed does not matter: a half push walks at full speed.
TEST_F(JoystickTest, AHalfPushedStickWalksAtFullSpeed) {
    engine::Vector2 from = PlayerPosition();
    Press(press_);
    Drag(press_ + engine::Vector2{0, 0.4f * Radius()});
    Seconds(1);
    engine::Vector2 moved = PlayerPosition() - from;
    // The slack is one frame's walk plus one percent, as the frame run inside Drag may already
    // move the player. A speed scaled by the 0.4 push would miss by far.
    EXPECT_NEAR(moved.y, Player().Speed(), Player().Speed() * kFrame * 1.01);
    EXPECT_NEAR(moved.x, 0, 1e-4);
}

TEST_F(JoystickTest, OnAPhoneTheStickStaysAtItsPlaceWhenReleased) {
    Stick().isMobilePlatform = true;
    auto* base = Stick().backgroundImage->GetComponent<engine::ui::RectTransform>();
    // Read before the press, which may move the base, so the last check compares against the
    // resting place.
    engine::Vector2 home = base->anchoredPosition();
    Press(press_);
    Release(press_);
    // On a desktop the same release would leave this at 0.
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(base->anchoredPosition(), home);
}

}  // namespace
}  // namespace Halcyon
