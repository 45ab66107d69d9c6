/*
 * Turns input events that arrive at any moment into a state that stays still for a whole frame.
 * The Inject methods only check and queue; BeginFrame saves last frame's flags, then feeds the
 * queue through Apply, which changes State or refuses an event that must wait. A refusal stops the
 * pass, so the rest stays in waiting_ for the next frame. The stick and the held keys are derived
 * last, from what the applied events left behind.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"

namespace engine {
namespace {
InputSystem* g_current = nullptr;
constexpr int kMousePointer = -1;
}  // namespace

InputSystem::InputSystem(Runtime& runtime, InputConfig config)
    : runtime_(runtime), config_(config), state_(std::make_unique<State>()) {
    state_->pointers.reserve(16);
    queue_.reserve(64);
    waiting_.reserve(64);
    runtime_.AddSubsystem(this);
    // The system that was current is remembered and put back by the destructor, so nested systems
    // must be destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
}

InputSystem::~InputSystem() {
    runtime_.RemoveSubsystem(this);
    g_current = previous_;
}

InputSystem* InputSystem::current() { return g_current; }

void InputSystem::Queue(const Event& e) { queue_.push_back(e); }

void InputSystem::InjectKey(KeyCode key, bool down) {
    // Apply uses the code as an array index without checking it again, so out-of-range values have
    // to be dropped before they are queued.
    if (key != KeyCode::None && key < KeyCode::Count) Queue({.type = Event::Key, .code = int(key), .down = down});
}
void InputSystem::InjectMouseButton(int button, bool down, Vector2 position) {
    if (button >= 0 && button < 3)
        Queue({.type = Event::MouseButton, .code = button, .down = down, .position = position});
}
void InputSystem::InjectMouseMove(Vector2 position) { Queue({.type = Event::MouseMove, .position = position}); }
void InputSystem::InjectPointerDown(int touchId, Vector2 position) {
    if (touchId >= 0) Queue({.type = Event::PointerDown, .code = touchId, .position = position});
}
void InputSystem::InjectPointerMove(int touchId, Vector2 position) {
    if (touchId >= 0) Queue({.type = Event::PointerMove, .code = touchId, .position = position});
}
void InputSystem::InjectPointerUp(int touchId, Vector2 position) {
    if (touchId >= 0) Queue({.type = Event::PointerUp, .code = touchId, .position = position});
}
// An id that matches no pointer is consumed by PointerEnd without effect.
void InputSystem::InjectPointerCancel(int touchId) { Queue({.type = Event::PointerCancel, .code = touchId}); }
void InputSystem::InjectGamepadConnected(bool connected) {
    Queue({.type = Event::GamepadConnected, .down = connected});
}
void InputSystem::InjectGamepadButton(GamepadButton button, bool down) {
    if (button < GamepadButton::Count) Queue({.type = Event::GamepadButtonChange, .code = int(button), .down = down});
}
void InputSystem::InjectGamepadAxis(GamepadAxis axis, float value) {
    // A NaN would pass through clamp and spoil the stick's length, so non-finite values are
    // dropped first.
    if (axis < GamepadAxis::Count && std::isfinite(value))
        Queue({.type = Event::GamepadAxisChange, .code = int(axis), .value = std::clamp(value, -1.0f, 1.0f)});
}
void InputSystem::ReleaseAll() { Queue({.type = Event::ReleaseEverything}); }

namespace {

// Toggles a flag unless it already changed this frame; false means "wait for the next frame".
template <size_t N>
bool Toggle(std::array<bool, N>& flags, std::array<bool, N>& changed, size_t i, bool down) {
    // A repeated state is accepted without using up the frame's one change, so a second press of a
    // held key never blocks the queue.
    if (flags[i] == down) return true;
    if (changed[i]) return false;
    flags[i] = down;
    changed[i] = true;
    return true;
}

bool PointerDown(std::vector<Pointer>& pointers, Pointer* p, int id, Vector2 at) {
    if (p) {
        // The id is still showing its final frame. The new press waits until BeginFrame has erased
        // the old entry, so readers see both the end and the new beginning.
        if (p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled) return false;
        return true;  // already down
    }
    pointers.push_back({id, at, {}, PointerPhase::Began, at});
    return true;
}

void PointerMove(Pointer* p, Vector2 at) {
    if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled) return;
    // Deltas add up, so several moves in one frame report their total. A pointer that began this
    // frame keeps phase Began even if it moves.
    p->delta += at - p->position;
    p->position = at;
    if (p->phase == PointerPhase::Stationary && (p->delta.x != 0 || p->delta.y != 0)) p->phase = PointerPhase::Moved;
}

bool PointerEnd(Pointer* p, Vector2 at, PointerPhase how) {
    if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled) return true;
    // Refusing here leaves the end in the queue; by the next frame BeginFrame has made the pointer
    // Stationary and the same event succeeds.
    if (p->phase == PointerPhase::Began) return false;  // seen down for one frame first
    // A cancel carries no real position, so only a normal end moves the pointer to where it was
    // lifted.
    if (how == PointerPhase::Ended) PointerMove(p, at);
    p->phase = how;
    return true;
}

}  // namespace

// Returns false to have the same event applied again next frame, so whatever a case changes before
// refusing must be harmless to repeat.
bool InputSystem::Apply(const Event& e) {
    State& s = *state_;
    switch (e.type) {
        case Event::Key: return Toggle(s.keyboard, s.keyChanged, size_t(e.code), e.down);
        case Event::MouseButton: {
            s.mouse = e.position;
            // The button may flip while the pointer step below still refuses, as when a press
            // follows ReleaseAll in one frame and the cancelled pointer is still listed. On the
            // retry Toggle finds the button already down and returns true, so the pointer is added
            // then.
            if (!Toggle(s.buttons, s.buttonChanged, size_t(e.code), e.down)) return false;
            if (e.code != 0) return true;
            Pointer* p = s.FindPointer(kMousePointer);
            return e.down ? PointerDown(s.pointers, p, kMousePointer, e.position)
                          : PointerEnd(p, e.position, PointerPhase::Ended);
        }
        case Event::MouseMove:
            s.mouse = e.position;
            PointerMove(s.FindPointer(kMousePointer), e.position);
            return true;
        case Event::PointerDown: return PointerDown(s.pointers, s.FindPointer(e.code), e.code, e.position);
        case Event::PointerMove: PointerMove(s.FindPointer(e.code), e.position); return true;
        case Event::PointerUp: return PointerEnd(s.FindPointer(e.code), e.position, PointerPhase::Ended);
        case Event::PointerCancel: return PointerEnd(s.FindPointer(e.code), {}, PointerPhase::Canceled);
        case Event::GamepadConnected:
            s.gamepad = e.down;
            // No release events can be expected from a gamepad that is gone, so its buttons and
            // axes are cleared here.
            if (!e.down) s.pad = {}, s.axes = {};
            return true;
        case Event::GamepadButtonChange: return Toggle(s.pad, s.padChanged, size_t(e.code), e.down);
        case Event::GamepadAxisChange: s.axes[size_t(e.code)] = e.value; return true;
        case Event::ReleaseEverything:
            // This bypasses the once-per-frame rule. held is not touched because BeginFrame
            // rebuilds it from these flags after the events.
            s.keyboard = {}, s.buttons = {}, s.pad = {}, s.axes = {};
            for (Pointer& p : s.pointers)
                if (p.phase != PointerPhase::Ended) p.phase = PointerPhase::Canceled;
            return true;
    }
    return true;
}

void InputSystem::BeginFrame() {
    State& s = *state_;
    // These copies must come before any event is applied, or the Down and Up queries would find no
    // difference.
    s.heldBefore = s.held;
    s.buttonsBefore = s.buttons;
    s.padBefore = s.pad;
    s.keyChanged = {}, s.buttonChanged = {}, s.padChanged = {};
    // Pointers that ended last frame have been visible for that frame and can go. Survivors start
    // as Stationary with no delta, and a move below makes them Moved.
    std::erase_if(s.pointers, [](const Pointer& p) {
        return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    });
    for (Pointer& p : s.pointers) p.phase = PointerPhase::Stationary, p.delta = {};

    // Events deferred by earlier frames go first, in their order, then this frame's.
    waiting_.insert(waiting_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // Counts the events accepted before the first refusal. With a key's press and release queued
    // together, the first frame applies the press and stops at 1; the next frame starts with the
    // release.
    size_t applied = 0;
    while (applied < waiting_.size() && Apply(waiting_[applied])) ++applied;
    waiting_.erase(waiting_.begin(), waiting_.begin() + long(applied));

    Vector2 stick{s.axes[size_t(GamepadAxis::LeftX)], s.axes[size_t(GamepadAxis::LeftY)]};
    float length = stick.magnitude();
    // Lengths above 1 are scaled back to 1, so (1, 1) becomes about (0.71, 0.71). Shorter values
    // outside the dead zone pass unchanged: with the default 0.25, a push of 0.3 reads 0.3.
    s.stick = length < config_.stickDeadZone ? Vector2{} : stick / std::max(length, 1.0f);

    // held starts afresh from the physical keys, so letting go of the d-pad cannot release an
    // arrow that the keyboard still holds.
    s.held = s.keyboard;
    auto arrow = [&](KeyCode key, GamepadButton pad, bool pushed) {
        s.held[size_t(key)] = s.held[size_t(key)] || s.pad[size_t(pad)] || pushed;
    };
    // Must be above zero, because at 0 a centred stick would satisfy all four tests. At the
    // default 0.5 a full diagonal, about 0.71 on both axes, holds two arrows.
    float t = config_.stickAsArrow;
    arrow(KeyCode::LeftArrow, GamepadButton::DPadLeft, s.stick.x <= -t);
    arrow(KeyCode::RightArrow, GamepadButton::DPadRight, s.stick.x >= t);
    arrow(KeyCode::UpArrow, GamepadButton::DPadUp, s.stick.y >= t);
    arrow(KeyCode::DownArrow, GamepadButton::DPadDown, s.stick.y <= -t);
}

}  // namespace engine
