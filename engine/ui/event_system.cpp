/*
 * Turns pointer changes into handler calls on UI objects. BeginFrame feeds in the input module's
 * pointers and Click a scripted one, both through Process, which updates the state kept for that
 * pointer id and goes on to Press, Move or Release. Press chooses the objects that take the press
 * and the drag; Move and Release work from those choices, and Release clears them. Handlers run in
 * the middle of these steps and may destroy UI, so targets are read again from the event data
 * between calls.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {
namespace {

EventSystem* g_current = nullptr;

template <class Handler>
Handler* HandlerOn(GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<Handler*>(c.get())) return handler;
    return nullptr;
}

// The nearest object from start up its ancestors with a live handler, or null.
template <class Handler>
GameObject* HandlerOwner(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HandlerOn<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Delivers to every live handler on exactly that object, in attach order; one that an earlier
// handler disabled or deactivated is skipped.
template <class Handler, class Call>
void Execute(GameObject* object, Call call) {
    if (!object) return;
    const auto& components = object->components();
    // Handlers may attach components while this runs, so it goes by index and reads the size
    // afresh; iterators could be invalidated.
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<Handler*>(components[i].get())) call(*handler);
}

bool Contains(const PixelRect& r, Vector2 p) {
    // Left and bottom edges are inside, right and top outside, so two adjoining rectangles never
    // both claim a point: with x from 0 to 100, 99.5 is in and 100 is out.
    return p.x >= float(r.x) && p.x < float(r.xMax()) && p.y >= float(r.y) && p.y < float(r.yMax());
}

class RaycastVisitor final : public UiVisitor {
public:
    RaycastVisitor(Vector2 screen, Vector3 world) : screen_(screen), world_(world) {}

    void Visit(const UiNode& node) override {
        if (!node.graphic || !node.graphic->raycastTarget() || !node.group.blocksRaycasts) return;
        // The clip is in screen pixels and is tested with the screen point; the object's rectangle
        // is in its own space, so the world point is converted for it below.
        if (node.clip && !Contains(*node.clip, screen_)) return;
        Vector2 local = node.rect.transform().InverseTransformPoint(world_);
        // Each match replaces the one before. The walk goes from back to front, so the last match
        // is the topmost and the walk must not stop at the first.
        if (node.localRect.Contains(local)) hit = &node.rect.gameObject();
    }

    GameObject* hit = nullptr;

private:
    Vector2 screen_;
    Vector3 world_;
};

std::string Describe(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return "'" + path + "'";
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime, EventSystemConfig config)
    : runtime_(runtime), config_(config), previous_(g_current) {
    runtime_.AddSubsystem(this);
    g_current = this;
}

EventSystem::~EventSystem() {
    runtime_.RemoveSubsystem(this);
    // previous_ is a plain pointer, so nested systems must be destroyed in reverse order of
    // creation.
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::current() { return g_current; }

void EventSystem::BeginFrame() {
    for (const Pointer& p : Input::pointers()) {
        switch (p.phase) {
            case PointerPhase::Began:
                // It may have moved within the frame it went down in.
                Process(p.id, PointerPhase::Began, p.pressPosition);
                if (p.position != p.pressPosition) Process(p.id, PointerPhase::Moved, p.position);
                break;
            case PointerPhase::Ended:
                // Release sends no OnDrag, so the last stretch of movement is delivered first;
                // otherwise a drag would end short of the final position.
                if (p.delta != Vector2{}) Process(p.id, PointerPhase::Moved, p.position);
                Process(p.id, PointerPhase::Ended, p.position);
                break;
            default: Process(p.id, p.phase, p.position);
        }
    }
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    Canvas::GetRootCanvases(canvases_);
    GameObject* hit = nullptr;
    for (Canvas* canvas : canvases_) {  // back to front: a later hit is in front
        if (!canvas->pixelRect().Contains(screenPoint)) continue;
        RaycastVisitor visitor(screenPoint, canvas->ScreenToWorldPoint(screenPoint));
        WalkCanvas(*canvas, visitor);
        // A canvas without a hit keeps the one found on a canvas behind it.
        if (visitor.hit) hit = visitor.hit;
    }
    return hit;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const PointerState& p : pointers_)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

EventSystem::PointerState& EventSystem::StateFor(int pointerId) {
    for (PointerState& p : pointers_)
        if (p.data.pointerId == pointerId) return p;
    // The entry stays after the release, so pointer() can still report on it.
    PointerState& p = pointers_.emplace_back();
    p.data.pointerId = pointerId;
    return p;
}

void EventSystem::Process(int pointerId, PointerPhase phase, Vector2 position) {
    // Returns before the lookup, so a resting pointer neither creates an entry nor clears its last
    // delta.
    if (phase == PointerPhase::Stationary) return;
    PointerState& p = StateFor(pointerId);
    // Must come before the position is overwritten, as it needs the old one.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    switch (phase) {
        case PointerPhase::Began:
            if (p.down) Release(p, false);  // a missed release: end the old press first
            // The distance from where this pointer was last seen is not movement of the new press.
            p.data.delta = {};
            Press(p);
            break;
        case PointerPhase::Moved:
            // Without a press only the stored position and delta change; no handler hears of it.
            if (p.down) Move(p);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Canceled:
            if (p.down) Release(p, phase == PointerPhase::Ended);
            break;
        case PointerPhase::Stationary: break;
    }
}

void EventSystem::Press(PointerState& p) {
    PointerEventData& d = p.data;
    p.down = true;
    d.pressPosition = d.position;
    d.dragging = false;
    d.eligibleForClick = true;
    // Reset for each press, before OnInitializePotentialDrag, where a handler can turn the
    // threshold off for this gesture.
    d.useDragThreshold = true;
    GameObject* hit = Raycast(d.position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;

    GameObject* press = HandlerOwner<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses still takes the press, so it can be clicked on
    // release.
    d.pointerPress = press ? press : HandlerOwner<IPointerClickHandler>(hit);

    // The hit may have gone while the press was handled; only what still stands is told.
    GameObject* drag = HandlerOwner<IDragHandler>(d.pointerPressRaycast.get());
    d.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(drag, [&d](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(d);
    });
}

void EventSystem::Move(PointerState& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    float threshold = config_.dragThreshold;
    // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
    // = 100 and starts the drag.
    if (!d.dragging && (!d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold)) {
        Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    GameObject* press = d.pointerPress.get();
    // If one object owns both press and drag, the press stands and a release over it can still
    // click.
    if (press && press != d.pointerDrag.get()) {
        Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With the press gone, later moves of this drag do not send OnPointerUp again.
        d.pointerPress.Reset();
    }
    Execute<IDragHandler>(d.pointerDrag.get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& p, bool click) {
    PointerEventData& d = p.data;
    // Cleared before handlers run, so a nested end of the same pointer does not release it twice.
    p.down = false;
    GameObject* hit = Raycast(d.position);
    d.pointerCurrentRaycast = hit;
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The climb starts at the object now under the pointer, so a release over a button's child
    // still clicks the button, while one over another handler does not.
    if (click && d.eligibleForClick && press && HandlerOwner<IPointerClickHandler>(d.pointerCurrentRaycast.get()) == press)
        Execute<IPointerClickHandler>(press, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) Execute<IEndDragHandler>(d.pointerDrag.get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared after the last event, so that handlers can still read the targets.
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
}

ClickResult EventSystem::Click(GameObject& object) {
    if (!object.activeInHierarchy()) return {Describe(object) + " is not active"};
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return {Describe(object) + " is not a UI object"};
    std::optional<Vector2> center = rect->ScreenCenter();
    if (!center) return {Describe(object) + " is not on a canvas"};
    // Judged before the tap: its handlers may change or unload the very UI it landed on.
    ClickResult result;
    if (GameObject* hit = Raycast(*center); !hit)
        result.problem = "nothing takes pointers at the middle of " + Describe(object);
    else if (hit != &object && !hit->transform().IsChildOf(object.transform()))
        result.problem = Describe(object) + " is covered by " + Describe(*hit);
    // Sent even when a problem was found, so a covering object receives the tap. Both changes
    // share one position, so no drag can start.
    Process(kScriptedPointerId, PointerPhase::Began, *center);
    Process(kScriptedPointerId, PointerPhase::Ended, *center);
    return result;
}

ClickResult EventSystem::Click(std::string_view nameOrPath) {
    GameObject* object = GameObject::Find(nameOrPath);
    if (!object) return {"no active object called '" + std::string(nameOrPath) + "'"};
    return Click(*object);
}

}  // namespace engine::ui
