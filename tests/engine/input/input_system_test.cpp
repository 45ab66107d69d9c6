/*
 * Feeds InputSystem with injected and raw SDL events and reads the outcome through the static
 * Input calls. Events wait in a queue until a frame begins, so a test injects, calls Frame and
 * then checks; edges such as GetKeyDown last for one frame. When a press and its release arrive
 * together, the release and what is queued behind it wait one more frame, so a quick tap is still
 * seen. Keys, mouse, touches and gamepad meet in the same Input state, where the stick and the
 * d-pad also press the arrow keys.
 */
#include "engine/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    void Frame() { runtime_.Step(1.0 / 60); }
    // GetTouch leaves the mouse out, so this looks through all pointers by id and gives null when
    // there is none. The result points into Input's own list: call it again after a Frame rather
    // than keep it.
    const Pointer* Find(int id) {
        for (const Pointer& p : Input::pointers())
            if (p.id == id) return &p;
        return nullptr;
    }
    // Must stay above input_, which is built from a reference to it and has to be destroyed first.
    Runtime runtime_;
    InputSystem input_{runtime_};
};

TEST_F(InputSystemTest, KeysChangeAtTheFrameStartWithDownAndUpEdges) {
    input_.InjectKey(KeyCode::LeftArrow, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));  // not before the frame begins
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    // With no new event the key stays held, but its down edge is over.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    input_.InjectKey(KeyCode::LeftArrow, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST_F(InputSystemTest, APressAndReleaseInOneFrameAreSeenOnTwoAndLaterEventsWait) {
    input_.InjectKey(KeyCode::C, true);
    input_.InjectKey(KeyCode::C, false);
    input_.InjectKey(KeyCode::Escape, true);  // queued after the release: waits with it
    // Takes the press of C alone. Letting Escape through now would put it ahead of the release
    // that was queued before it.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    input_.InjectKey(KeyCode::LeftControl, true);
    input_.InjectKey(KeyCode::LeftControl, true);  // a repeated press changes nothing
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputSystemTest, PointersGoThroughTheirPhases) {
    input_.InjectPointerDown(0, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).pressPosition, (Vector2{100, 200}));
    input_.InjectPointerMove(0, {110, 190});
    input_.InjectPointerMove(0, {130, 180});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Moved);
    // Both moves of the frame count as one: from (100, 200) to the last position (130, 180) is
    // (30, -20).
    EXPECT_EQ(Input::GetTouch(0).delta, (Vector2{30, -20}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).delta, (Vector2{}));
    // The release brings its own position, so x ends at 135 and not at the 130 of the last move.
    // The touch stays in the list for the frame in which it ends and is gone in the next.
    input_.InjectPointerUp(0, {135, 180});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{135, 180}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // A click: the left mouse button is pointer -1 and is not a touch.
    input_.InjectMouseButton(0, true, {5, 6});
    // Queued together with its press, so the click follows the same rule as a key: Began in one
    // frame, Ended in the next.
    input_.InjectMouseButton(0, false, {5, 6});
    Frame();
    ASSERT_NE(Find(-1), nullptr);
    EXPECT_EQ(Find(-1)->phase, PointerPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    EXPECT_EQ(Find(-1)->phase, PointerPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{5, 6}));
}

TEST_F(InputSystemTest, TheGamepadSteersLikeTheArrowKeys) {
    input_.InjectGamepadConnected(true);
    struct Case {
        float x, y;
        bool left, right, up, down;
        // The expected stick is cut to length 1 but not otherwise rescaled. (-0.8, 0) stays as it
        // is, while (0.6, -0.9) has length sqrt(0.36 + 0.81) = 1.0816654 and is divided by it. An
        // arrow key needs its own axis past half way, so 0.4 on both axes presses nothing although
        // the stick is clearly pushed.
        Vector2 stick;
    } cases[] = {
        {0.2f, 0.1f, false, false, false, false, {0, 0}},  // inside the dead zone
        {-0.8f, 0, true, false, false, false, {-0.8f, 0}},
        {0.4f, 0.4f, false, false, false, false, {0.4f, 0.4f}},  // pushed, but not half way on an axis
        {0.6f, -0.9f, false, true, false, true, {0.6f / 1.0816654f, -0.9f / 1.0816654f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        // Both axes are set in each row, because an axis keeps its last value until a new one
        // arrives.
        input_.InjectGamepadAxis(GamepadAxis::LeftX, c.x);
        input_.InjectGamepadAxis(GamepadAxis::LeftY, c.y);
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::LeftArrow), c.left);
        EXPECT_EQ(Input::GetKey(KeyCode::RightArrow), c.right);
        EXPECT_EQ(Input::GetKey(KeyCode::UpArrow), c.up);
        EXPECT_EQ(Input::GetKey(KeyCode::DownArrow), c.down);
        EXPECT_NEAR(Input::gamepadStick().x, c.stick.x, 1e-4f);
        EXPECT_NEAR(Input::gamepadStick().y, c.stick.y, 1e-4f);
    }
    // LeftX is still 0.6 from the last row, so RightArrow stays held while the d-pad adds UpArrow.
    // The disconnect below then has both a stick and a button to let go.
    input_.InjectGamepadAxis(GamepadAxis::LeftY, 0);
    input_.InjectGamepadButton(GamepadButton::DPadUp, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::DPadUp));
    input_.InjectGamepadConnected(false);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_FALSE(Input::isGamepadConnected());
}

TEST_F(InputSystemTest, LosingFocusReleasesEverything) {
    input_.InjectKey(KeyCode::RightArrow, true);
    input_.InjectPointerDown(1, {1, 1});
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(input_.HandleSdlEvent(focus));  // not consumed: the loop handles focus too
    // The loss of focus shows as an ordinary up edge for the key, but the touch ends as Canceled,
    // not Ended, so a tap that was cut off can be told from a finished one.
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Canceled);
}

TEST_F(InputSystemTest, SdlKeysByPositionWithoutRepeatsAndWithoutTouchEchoes) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Only the scancode, the key's physical position, is set; the layout's key code stays zero, so
    // a lookup by that code would not find C.
    key.key.keysym.scancode = SDL_SCANCODE_C;
    EXPECT_TRUE(input_.HandleSdlEvent(key));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    key.type = SDL_KEYUP;
    key.key.repeat = 1;  // auto-repeat: ignored
    input_.HandleSdlEvent(key);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::C));

    // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. Taking it would count
    // one press twice, as a touch and as a click.
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    input_.HandleSdlEvent(echo);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));

    // SDL's y axis grows downwards, while the injected LeftY above grows upwards (-0.9 pressed
    // DownArrow), so the sign has to be turned on the way in.
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = 32767;  // SDL: down
    input_.HandleSdlEvent(axis);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::DownArrow));
}

// A plain TEST, since the fixture would create an InputSystem: the static calls must answer even
// when none exists.
TEST(InputWithoutSystemTest, NothingIsPressed) {
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_EQ(Input::gamepadStick(), (Vector2{}));
}

}  // namespace
}  // namespace engine
