#pragma once
// Pointer events as the event system delivers them to components, and the interfaces a component
// implements to receive them (alongside Component or Behaviour).
//
// Positions are screen pixels from the bottom-left. The mouse is pointer -1 (the left button);
// touches are pointers 0 and up, by finger. A handler is looked for on the object the pointer hit
// and then up its ancestors: every live (enabled, active) component implementing the interface
// on the nearest object that has one gets the event.

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine::ui {

inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under it now
    Ref<GameObject> pointerPressRaycast;    // the topmost raycast target where it went down
    Ref<GameObject> pointerPress;           // the object that took the press (and may get the click)
    Ref<GameObject> pointerDrag;            // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler of OnInitializePotentialDrag may clear this to drag from the first movement.
    bool useDragThreshold = true;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// Up over the same object that took the press, without a drag taken elsewhere in between.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// When the pointer goes down over a drag handler, before any movement.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

protected:
    ~IBeginDragHandler() = default;
};

// Every movement once the pointer has moved past the drag threshold.
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

protected:
    ~IEndDragHandler() = default;
};

}  // namespace engine::ui
