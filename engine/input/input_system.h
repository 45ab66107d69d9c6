#pragma once
// InputSystem: the frame-loop subsystem behind Input. Events arrive from the SDL event pump of a
// windowed run (HandleSdlEvent) or are injected (headless runs, scripts, tests) through the same
// queue; BeginFrame, the first thing of every frame, applies them.
//
// A key, button or pointer changes at most once per frame: a press and its release queued for
// the same frame are seen as a press this frame and a release the next, so an injected tap is
// two calls made at any time. Later events wait behind a deferred one, keeping their order.
//
//   engine::InputSystem input(runtime);
//   input.InjectKey(engine::KeyCode::LeftArrow, true);
//   input.InjectPointerDown(0, {270, 480});
//   input.InjectPointerUp(0, {270, 480});

#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

union SDL_Event;

namespace engine {

struct InputConfig {
    float stickDeadZone = 0.25f;  // = 0.25  stick values below this length read as zero
    float stickAsArrow = 0.5f;    // = 0.5  a stick pushed this far holds the matching arrow
};

class InputSystem final : public Subsystem {
public:
    explicit InputSystem(Runtime& runtime, InputConfig config = {});
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* current();

    // Takes the input events of an SDL event; false for events that are not input (quit,
    // window). Losing focus releases everything held.
    bool HandleSdlEvent(const SDL_Event& event);

    void InjectKey(KeyCode key, bool down);
    void InjectMouseButton(int button, bool down, Vector2 position);
    void InjectMouseMove(Vector2 position);
    void InjectPointerDown(int touchId, Vector2 position);
    void InjectPointerMove(int touchId, Vector2 position);
    void InjectPointerUp(int touchId, Vector2 position);
    void InjectPointerCancel(int touchId);
    void InjectGamepadConnected(bool connected);
    void InjectGamepadButton(GamepadButton button, bool down);
    void InjectGamepadAxis(GamepadAxis axis, float value);  // -1..1, y up
    // Releases every key, button and pointer (focus lost).
    void ReleaseAll();

    void BeginFrame() override;

    // Read by Input.
    struct State;
    const State& state() const { return *state_; }

private:
    struct Event;
    void Queue(const Event& e);
    bool Apply(const Event& e);

    Runtime& runtime_;
    InputConfig config_;
    std::unique_ptr<State> state_;
    std::vector<Event> queue_;
    std::vector<Event> waiting_;
    InputSystem* previous_ = nullptr;
};

}  // namespace engine
