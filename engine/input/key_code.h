#pragma once
// Keys, gamepad buttons and pointer phases, named as game code expects them. Keys are physical
// positions (the arrow keys are where they are on any layout).

#include <cstdint>

namespace engine {

enum class KeyCode : uint8_t {
    None,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    Space, Return, Escape, Backspace, Tab,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus,
    Count
};

enum class GamepadButton : uint8_t {
    South, East, West, North,  // A, B, X, Y on the common layout
    Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, Count };

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
