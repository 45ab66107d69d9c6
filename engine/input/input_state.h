#pragma once
// The state an InputSystem keeps and Input reads (internal to engine/input).

#include <array>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

template <class Enum>
using FlagsOf = std::array<bool, size_t(Enum::Count)>;

struct InputSystem::State {
    FlagsOf<KeyCode> keyboard{};  // physical keys
    FlagsOf<KeyCode> held{};      // what GetKey answers: keyboard, arrows also from the gamepad
    FlagsOf<KeyCode> heldBefore{};
    FlagsOf<KeyCode> keyChanged{};  // this frame's events already changed it

    Vector2 mouse{};
    std::array<bool, 3> buttons{}, buttonsBefore{}, buttonChanged{};

    std::vector<Pointer> pointers;  // the mouse's left button (-1) and touches

    bool gamepad = false;
    FlagsOf<GamepadButton> pad{}, padBefore{}, padChanged{};
    std::array<float, size_t(GamepadAxis::Count)> axes{};
    Vector2 stick{};  // dead zone applied

    Pointer* FindPointer(int id) {
        for (Pointer& p : pointers)
            if (p.id == id) return &p;
        return nullptr;
    }
};

struct InputSystem::Event {
    enum Type : uint8_t {
        Key, MouseButton, MouseMove, PointerDown, PointerMove, PointerUp, PointerCancel,
        GamepadConnected, GamepadButtonChange, GamepadAxisChange, ReleaseEverything
    };
    Type type = Key;
    int code = 0;
    bool down = false;
    Vector2 position{};
    float value = 0;
};

}  // namespace engine
