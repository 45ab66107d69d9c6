/*
 * Answers game code's questions from the State of the current InputSystem and stores nothing
 * itself. Each query looks the system up again, so it follows whichever one is current and gives
 * false, zero or an empty value when there is none. The Down and Up queries compare this frame's
 * flags with the copy BeginFrame took before applying events, so they hold for a single frame.
 */
#include "engine/input/input.h"

#include "engine/input/input_state.h"

namespace engine {
namespace {
const InputSystem::State* S() {
    InputSystem* system = InputSystem::current();
    return system ? &system->state() : nullptr;
}
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetKey(KeyCode key) { return S() && ValidKey(key) && S()->held[size_t(key)]; }
bool Input::GetKeyDown(KeyCode key) {
    return S() && ValidKey(key) && S()->held[size_t(key)] && !S()->heldBefore[size_t(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S() && ValidKey(key) && !S()->held[size_t(key)] && S()->heldBefore[size_t(key)];
}
bool Input::anyKey() {
    if (!S()) return false;
    // Arrows held through the d-pad or stick count here; mouse buttons, touches and other gamepad
    // buttons do not.
    for (bool k : S()->held)
        if (k) return true;
    return false;
}

Vector2 Input::mousePosition() { return S() ? S()->mouse : Vector2{}; }
bool Input::GetMouseButton(int b) { return S() && ValidButton(b) && S()->buttons[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) {
    return S() && ValidButton(b) && S()->buttons[size_t(b)] && !S()->buttonsBefore[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return S() && ValidButton(b) && !S()->buttons[size_t(b)] && S()->buttonsBefore[size_t(b)];
}

int Input::touchCount() {
    if (!S()) return 0;
    int n = 0;
    for (const Pointer& p : S()->pointers) n += p.id >= 0;
    return n;
}

// The index drops only on touches: for ids -1, 0, 1 and index 1, the mouse is skipped, touch 0
// lowers it to 0 and touch 1 is returned.
Pointer Input::GetTouch(int index) {
    if (S())
        for (const Pointer& p : S()->pointers)
            if (p.id >= 0 && index-- == 0) return p;
    // This default has id 0 and phase Began, like a real touch, so check the index against
    // touchCount() first.
    return {};
}

// The span views the system's own vector, which BeginFrame edits, so do not keep it across frames.
std::span<const Pointer> Input::pointers() {
    return S() ? std::span<const Pointer>(S()->pointers) : std::span<const Pointer>();
}

bool Input::isGamepadConnected() { return S() && S()->gamepad; }
bool Input::GetGamepadButton(GamepadButton b) { return S() && b < GamepadButton::Count && S()->pad[size_t(b)]; }
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return S() && b < GamepadButton::Count && S()->pad[size_t(b)] && !S()->padBefore[size_t(b)];
}
Vector2 Input::gamepadStick() { return S() ? S()->stick : Vector2{}; }

}  // namespace engine
