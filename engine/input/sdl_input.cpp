// InputSystem::HandleSdlEvent: SDL's keyboard, mouse, touch and game-controller events turned
// into the queue's events, positions into screen pixels from the bottom-left.

#include <SDL.h>

#include <array>

#include "engine/input/input_state.h"

namespace engine {
namespace {

// Maps a physical key to the engine's code. The three ranges are plain offsets, so they hold only
// while KeyCode lists A to Z, Alpha1 to Alpha9 and F1 to F12 in the same unbroken order as SDL:
// SDL_SCANCODE_C is two past SDL_SCANCODE_A and gives KeyCode::C. Inserting or reordering names
// inside those runs would silently shift keys. Keys without a counterpart give None, which the
// caller drops.
KeyCode FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, while KeyCode places Alpha0 before Alpha1, so 0 can't join the
        // digit range above.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        default: return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one; Input expects 0 left, 1 right, 2 middle.
// Other buttons, such as side buttons, give -1.
int FromMouseButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Looks the button up by linear search and writes out only on a match, so the caller must check
// the result before reading it.
bool FromControllerButton(uint8_t b, GamepadButton& out) {
    static constexpr std::array<std::pair<SDL_GameControllerButton, GamepadButton>, 14> kMap{{
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
    }};
    for (auto [sdl, ours] : kMap)
        if (sdl == b) return out = ours, true;
    return false;
}

// Window points to drawable pixels, y flipped: HiDPI windows have more pixels than points.
Vector2 ToScreen(uint32_t windowId, float x, float y, bool normalised) {
    // For an id that matches no window this is null and the sizes below stay 1, which keeps the
    // divisions defined.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int pw = 1, ph = 1, ww = 1, wh = 1;
    if (w) {
        SDL_GetWindowSizeInPixels(w, &pw, &ph);
        SDL_GetWindowSize(w, &ww, &wh);
    }
    // Normalised positions (0 to 1, as fingers report) scale by the pixel size alone; window
    // points scale by pixels per point. In a 400x300 point window with 800x600 pixels, the mouse
    // at (100, 50) becomes (200, 600 - 100) = (200, 500), and a finger at (0.25, 0.5) becomes
    // (200, 300).
    float sx = normalised ? float(pw) : float(pw) / float(std::max(ww, 1));
    float sy = normalised ? float(ph) : float(ph) / float(std::max(wh, 1));
    return {x * sx, float(ph) - y * sy};
}

// SDL finger ids are large and arbitrary; pointers get small ones, lowest free first.
struct FingerSlots {
    std::array<SDL_FingerID, 10> fingers{};
    std::array<bool, 10> used{};
    // Returns the slot a finger already holds, else claims the lowest free one, or -1 when all ten
    // are taken. The full search for the finger comes first: if finger B holds slot 1 and slot 0
    // has been freed, a single pass would hand B a second slot.
    int Take(SDL_FingerID f) {
        for (int i = 0; i < 10; ++i)
            if (used[size_t(i)] && fingers[size_t(i)] == f) return i;
        for (int i = 0; i < 10; ++i)
            if (!used[size_t(i)]) return used[size_t(i)] = true, fingers[size_t(i)] = f, i;
        return -1;
    }
    // Tests used as well as the id, because a freed slot keeps its old finger id.
    int Find(SDL_FingerID f) const {
        for (int i = 0; i < 10; ++i)
            if (used[size_t(i)] && fingers[size_t(i)] == f) return i;
        return -1;
    }
};
// Shared by every InputSystem in the process, as is the controller below.
FingerSlots g_fingers;
// The one open controller, owned here: opened when a device is added, closed when that device is
// removed.
SDL_GameController* g_controller = nullptr;

}  // namespace

// Returns true for every input event type it recognises, even when nothing is queued for it, such
// as an unmapped key or a surplus finger.
bool InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system resends a held key; that is no new press, so it is consumed without being
            // queued.
            if (e.key.repeat) return true;
            KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) InjectKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
            int b = FromMouseButton(e.button.button);
            if (b >= 0)
                InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                  ToScreen(e.button.windowID, float(e.button.x), float(e.button.y), false));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                InjectMouseMove(ToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y), false));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, already handled
            Vector2 at = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            if (e.type == SDL_FINGERDOWN) {
                // An eleventh simultaneous finger gets no slot, so its press is dropped, and its
                // later motion and release find no slot and are dropped too.
                int id = g_fingers.Take(e.tfinger.fingerId);
                if (id >= 0) InjectPointerDown(id, at);
            } else if (int id = g_fingers.Find(e.tfinger.fingerId); id >= 0) {
                if (e.type == SDL_FINGERMOTION) {
                    InjectPointerMove(id, at);
                } else {
                    InjectPointerUp(id, at);
                    // Frees the id for the next finger that goes down; until then a finger keeps
                    // its id through all its moves.
                    g_fingers.used[size_t(id)] = false;
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Only the first controller is opened; further ones are ignored while it is held. Here
            // `which` is a device index, as SDL_GameControllerOpen expects, but in the removal
            // event it is an instance id, hence the different comparison there.
            if (!g_controller && (g_controller = SDL_GameControllerOpen(e.cdevice.which))) InjectGamepadConnected(true);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (g_controller &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controller)) == e.cdevice.which) {
                SDL_GameControllerClose(g_controller);
                g_controller = nullptr;
                InjectGamepadConnected(false);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (FromControllerButton(e.cbutton.button, b)) InjectGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Scales SDL's signed 16-bit range to about -1..1: 16384 becomes roughly 0.5. The dead
            // zone is not applied here.
            float v = float(e.caxis.value) / 32767.0f;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: InjectGamepadAxis(GamepadAxis::LeftX, v); break;
                case SDL_CONTROLLER_AXIS_LEFTY: InjectGamepadAxis(GamepadAxis::LeftY, -v); break;  // SDL's y is down
                case SDL_CONTROLLER_AXIS_RIGHTX: InjectGamepadAxis(GamepadAxis::RightX, v); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: InjectGamepadAxis(GamepadAxis::RightY, -v); break;
                // The triggers also report as axes, but GamepadAxis has no entry for them.
                default: break;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            // False even after a release on lost focus, so the caller can still handle the window
            // event itself.
            return false;
        default: return false;
    }
}

}  // namespace engine
