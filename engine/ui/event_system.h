#pragma once
// EventSystem: routes pointers to the UI. At the start of each frame it reads the input module's
// pointers (the mouse's left button and every touch, Input::pointers()); create it after the
// InputSystem so that it reads the frame's own. Each pointer change is raycast against every
// live canvas (the topmost raycast target under the pointer wins: the front canvas, and within
// it the object drawn last) and delivered as engines do (pointer_events.h):
//   down   OnPointerDown on the nearest handler from the hit object up; that object (or, without
//          one, the nearest click handler) takes the press; the nearest drag handler is told of a
//          potential drag
//   move   once past the drag threshold (or at once, without it) OnBeginDrag, then OnDrag on
//          every move; a drag taken by another object than the press cancels the press
//          (OnPointerUp, no click)
//   up     OnPointerUp on the press; OnPointerClick on it when the release is over the same
//          click handler; OnEndDrag when dragging. A cancelled touch is an up without a click.
// Events are delivered synchronously; handlers may change or destroy the UI they belong to.
//
// Click(object) is the scripted tap: a down and an up at the middle of the object's rectangle,
// delivered at once through the same raycasting, so what covers the object gets the tap, as a
// finger would.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/key_code.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Canvas;

// Scripted taps use a pointer of their own, so they never mix with a real finger.
inline constexpr int kScriptedPointerId = -100;

struct EventSystemConfig {
    float dragThreshold = 10;  // = 10  screen pixels a press moves before it becomes a drag
};

// What a scripted click did: no problem when the tap reached the object or something inside it.
struct ClickResult {
    std::string problem;
    explicit operator bool() const { return problem.empty(); }
};

class EventSystem final : public Subsystem {
public:
    explicit EventSystem(Runtime& runtime, EventSystemConfig config = {});
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently created live event system, or null.
    static EventSystem* current();
    const EventSystemConfig& config() const { return config_; }

    // Delivers one change of a pointer now; Stationary changes nothing.
    void Process(int pointerId, PointerPhase phase, Vector2 position);
    ClickResult Click(GameObject& object);
    // The active object of a loaded scene with that name or "root/child" path.
    ClickResult Click(std::string_view nameOrPath);

    // The topmost raycast target under a screen point, or null.
    GameObject* Raycast(Vector2 screenPoint);
    // The state of a pointer that has been seen, or null.
    const PointerEventData* pointer(int pointerId) const;

    void BeginFrame() override;

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
    };
    PointerState& StateFor(int pointerId);
    void Press(PointerState& p);
    void Move(PointerState& p);
    void Release(PointerState& p, bool click);

    Runtime& runtime_;
    EventSystemConfig config_;
    std::vector<PointerState> pointers_;
    std::vector<Canvas*> canvases_;
    EventSystem* previous_;
};

}  // namespace engine::ui
