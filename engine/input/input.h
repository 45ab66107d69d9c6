#pragma once
// Input: what the player pressed, touched and tilted this frame, as game code reads it.
//
// The state belongs to the current InputSystem (input_system.h) and changes only at the start
// of a frame, so every reader of a frame sees the same thing. Without an InputSystem nothing is
// ever pressed. Positions are screen pixels from the bottom-left, as Camera's screen points.
//
// The arrow keys also answer to the gamepad's d-pad and left stick (pushed past half way), so
// code that steers by arrows steers by gamepad too; the stick's analogue value is gamepadStick().
// Pointers are the mouse's left button (id -1) and touches (ids 0, 1, ... reused lowest first),
// each with a phase: Began the frame it went down, Moved or Stationary while down, Ended the
// frame it went up, Canceled when the system took it away.

#include <span>

#include "engine/core/vector_math.h"
#include "engine/input/key_code.h"

namespace engine {

struct Pointer {
    int id = 0;                      // -1 the mouse, 0.. touches
    Vector2 position{};              // screen pixels, origin bottom-left
    Vector2 delta{};                 // since the last frame
    PointerPhase phase = PointerPhase::Began;
    Vector2 pressPosition{};         // where it went down
};

namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);  // went down this frame
bool GetKeyUp(KeyCode key);    // went up this frame
bool anyKey();

Vector2 mousePosition();
// 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);

// Touches only, as engines count them.
int touchCount();
Pointer GetTouch(int index);
// The mouse's left button and every touch, while down and in the frame they end.
std::span<const Pointer> pointers();

bool isGamepadConnected();
bool GetGamepadButton(GamepadButton button);
bool GetGamepadButtonDown(GamepadButton button);
// The left stick with a dead zone, y up, length at most 1.
Vector2 gamepadStick();
}  // namespace Input

}  // namespace engine
