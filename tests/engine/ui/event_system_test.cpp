/*
 * Sends pointers at hand-placed rectangles and checks which object hears each event and in what
 * order. Raycast asks only what is hit, Process and Click hand events straight to the event
 * system, and the Inject calls need a Frame() to be delivered. Recorders share one log, which
 * Take() returns and empties, so a comparison covers just the steps since the last one. Positions
 * are screen pixels, with the canvas middle at (540, 960).
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;
using Calls = std::vector<std::string>;

// Records every pointer event it gets as "<object>.<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    explicit Recorder(Calls& calls) : calls_(calls) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what) { calls_.push_back(gameObject().name() + "." + what); }
    Calls& calls_;
};

// Adds drag events to the log. Its answer to the potential-drag event decides whether movement
// must pass the threshold before a drag begins; that event itself is not logged, so the expected
// lists leave it out.
class DragRecorder final : public Recorder,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    DragRecorder(Calls& calls, bool useThreshold) : Recorder(calls), useThreshold_(useThreshold) {}
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = useThreshold_; }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // Keeps only the horizontal movement, cut to a whole number, so a purely vertical drag logs
    // "drag 0".
    void OnDrag(PointerEventData& e) override { Note(("drag " + std::to_string(int(e.delta.x))).c_str()); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    bool useThreshold_;
};

class EventSystemTest : public UiTest {
protected:
    // A 200x200 image centred at screen (540 + x, 960 + y).
    Image& Target(const char* name, RectTransform& parent, Vector2 at = {}) {
        return MakeRect(name, parent, at, {200, 200}).gameObject().AddComponent<Image>();
    }
    Recorder& Record(Image& image) { return image.gameObject().AddComponent<Recorder>(calls_); }
    Calls Take() { return std::exchange(calls_, {}); }
    void Frame() { runtime_.Step(1.0 / 60); }

    RectTransform& canvas_ = MakeCanvas();
    InputSystem input_{runtime_};
    EventSystem events_{runtime_};  // after the input, so it reads the frame's pointers
    Calls calls_;
    const Vector2 center_{540, 960};
};

// Along the middle row back spans x 440..640, child 490..690 and sibling 390..590. All three cover
// 540, and the later sibling wins even over back's child; 660 lies only in child and 420 only in
// sibling.
TEST_F(EventSystemTest, TheTopmostTargetWins) {
    Image& back = Target("back", canvas_);
    Image& child = Target("child", back.rectTransform(), {50, 0});
    Image& sibling = Target("sibling", canvas_, {-50, 0});
    EXPECT_EQ(events_.Raycast(center_), &sibling.gameObject());                  // the later sibling
    EXPECT_EQ(events_.Raycast(center_ + Vector2{120, 0}), &child.gameObject());  // a child over its parent
    EXPECT_EQ(events_.Raycast(center_ + Vector2{-120, 0}), &sibling.gameObject());
    EXPECT_EQ(events_.Raycast({10, 10}), nullptr);

    // A canvas of higher sorting order is in front, whenever it was made.
    RectTransform& popupCanvas = MakeCanvas("popup canvas", 10);
    Image& popup = Target("popup", popupCanvas);
    // Order 20 beats the popup's 10 although the popup canvas is newer; back at 0, the popup wins
    // at the same point. No frame is needed between the change and the Raycast.
    canvas_.gameObject().GetComponent<Canvas>()->SetSortingOrder(20);
    EXPECT_EQ(events_.Raycast(center_), &sibling.gameObject());
    canvas_.gameObject().GetComponent<Canvas>()->SetSortingOrder(0);
    EXPECT_EQ(events_.Raycast(center_), &popup.gameObject());
    (void)child;
}

TEST_F(EventSystemTest, PointersPassThroughWhatDoesNotCatchThem) {
    Image& button = Target("button", canvas_);
    Image& decoration = Target("decoration", canvas_);
    decoration.SetRaycastTarget(false);
    EXPECT_EQ(events_.Raycast(center_), &button.gameObject());

    RectTransform& panel = MakeRect("panel", canvas_, {}, {400, 400});
    Target("panel image", panel);
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    // Alpha stays 0 for the rest of the test, so only the blocking flag can explain the hits that
    // follow.
    group.SetAlpha(0);
    EXPECT_EQ(events_.Raycast(center_), &button.gameObject());
    group.SetBlocksRaycasts(true);  // an invisible group that blocks still catches pointers
    EXPECT_EQ(events_.Raycast(center_)->name(), "panel image");
    panel.gameObject().SetActive(false);
    EXPECT_EQ(events_.Raycast(center_), &button.gameObject());
    button.SetEnabled(false);
    EXPECT_EQ(events_.Raycast(center_), nullptr);
}

// Both buttons fill the same rectangle, with front made later and so on top. The counter of back
// must stay 0 throughout: a tap that front ignores is not passed on to the button behind it.
TEST_F(EventSystemTest, ANonInteractableButtonIgnoresPointersButStillStopsThem) {
    int backClicks = 0, frontClicks = 0;
    Button& back = Target("back", canvas_).gameObject().AddComponent<Button>();
    Subscription backCounting = back.onClick.Subscribe([&] { ++backClicks; });
    Button& front = Target("front", canvas_).gameObject().AddComponent<Button>();
    Subscription frontCounting = front.onClick.Subscribe([&] { ++frontClicks; });
    front.SetInteractable(false);
    EXPECT_TRUE(events_.Click(front.gameObject()));  // the tap reaches it, and it takes no notice
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(front.isPressed());

    front.SetInteractable(true);
    // The button's own flag is on again, so the group alone holds it back: a click needs both to
    // allow it.
    front.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    events_.Click(front.gameObject());
    EXPECT_EQ(frontClicks, 0);
    front.gameObject().GetComponent<CanvasGroup>()->SetInteractable(true);
    events_.Click(front.gameObject());
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(EventSystemTest, ATapThroughTheInputModuleClicksWhereItWentDownAndCameUp) {
    Image& a = Target("a", canvas_, {-300, 0});
    Image& b = Target("b", canvas_, {300, 0});
    Record(a);
    Record(b);
    input_.InjectPointerDown(0, {240, 960});
    input_.InjectPointerUp(0, {240, 960});
    Frame();  // a press and its release are seen one frame apart
    EXPECT_EQ(Take(), (Calls{"a.down"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"a.up", "a.click"}));

    // Released over another object: the press still hears the release, nobody clicks.
    input_.InjectPointerDown(0, {240, 960});
    // The release lands on b, which logs nothing: the up goes to the object that took the press.
    input_.InjectPointerUp(0, {840, 960});
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Calls{"a.down", "a.up"}));

    // The mouse and a finger are separate pointers.
    input_.InjectMouseButton(0, true, {240, 960});
    input_.InjectPointerDown(1, {840, 960});
    Frame();
    input_.InjectMouseButton(0, false, {240, 960});
    // A cancel ends b's press with an up and no click, though the finger never left b; the mouse
    // release beside it still clicks.
    input_.InjectPointerCancel(1);
    Frame();
    EXPECT_EQ(Take(), (Calls{"a.down", "b.down", "a.up", "a.click", "b.up"}));
}

// The stick takes both the press and the drag, so dragging does not cost it the click: the
// release, 25 pixels off the middle, is still within its half width of 100.
TEST_F(EventSystemTest, DragsStartPastTheThresholdAndTheirOwnerKeepsTheClick) {
    Image& stick = Target("stick", canvas_);
    stick.gameObject().AddComponent<DragRecorder>(calls_, true);
    events_.Process(0, PointerPhase::Began, center_);
    events_.Process(0, PointerPhase::Moved, center_ + Vector2{6, 0});  // under 10 pixels: no drag yet
    // Deltas count from the previous pointer event, not from the press: 20 - 6 = 14, then 25 - 20
    // = 5. The first 6 pixels are in neither.
    events_.Process(0, PointerPhase::Moved, center_ + Vector2{20, 0});
    events_.Process(0, PointerPhase::Moved, center_ + Vector2{25, 0});
    events_.Process(0, PointerPhase::Ended, center_ + Vector2{25, 0});
    EXPECT_EQ(Take(), (Calls{"stick.down", "stick.begin", "stick.drag 14", "stick.drag 5", "stick.up", "stick.click",
                             "stick.end"}));

    // A joystick drags from the first movement by waiving the threshold.
    Image& pad = Target("pad", canvas_, {0, 400});
    pad.gameObject().AddComponent<DragRecorder>(calls_, false);
    Vector2 at = center_ + Vector2{0, 400};
    events_.Process(0, PointerPhase::Began, at);
    events_.Process(0, PointerPhase::Moved, at + Vector2{3, 0});
    events_.Process(0, PointerPhase::Canceled, at);
    EXPECT_EQ(Take(), (Calls{"pad.down", "pad.begin", "pad.drag 3", "pad.up", "pad.end"}));
}

// The item hears the down but has no drag handlers, so the drag goes to the list above it. Once
// the list begins, the item gets its up at once, before the first drag event. No click follows,
// although the release is 30 pixels from the item's middle and still inside it.
TEST_F(EventSystemTest, ADragTakenByAnAncestorCancelsThePress) {
    RectTransform& list = MakeRect("list", canvas_, {}, {600, 600});
    list.gameObject().AddComponent<DragRecorder>(calls_, true);
    Record(Target("item", list));
    events_.Process(0, PointerPhase::Began, center_);
    events_.Process(0, PointerPhase::Moved, center_ + Vector2{0, 30});
    events_.Process(0, PointerPhase::Ended, center_ + Vector2{0, 30});
    EXPECT_EQ(Take(), (Calls{"item.down", "list.begin", "item.up", "list.drag 0", "list.end"}));
}

TEST_F(EventSystemTest, HandlersMayDeactivateWhatTheyBelongTo) {
    struct Closer final : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { gameObject().SetActive(false); }
    };
    Image& window = Target("window", canvas_);
    // Must be added ahead of the recorder: the down reaches this component first, and the
    // deactivation stops it before the recorder's turn.
    window.gameObject().AddComponent<Closer>();
    Record(window);
    events_.Process(0, PointerPhase::Began, center_);
    events_.Process(0, PointerPhase::Ended, center_);
    EXPECT_TRUE(Take().empty());  // gone before its recorder heard anything
    EXPECT_FALSE(window.gameObject().activeSelf());
}

// A click aims at the middle of the object and delivers down, up and click in one call, with no
// frame needed. On a miss the result's problem text tells the cause.
TEST_F(EventSystemTest, ScriptedClicksSayWhyTheyMissed) {
    Image& play = Target("Play", canvas_);
    Record(play);
    EXPECT_TRUE(events_.Click("Canvas/Play"));
    EXPECT_EQ(Take(), (Calls{"Play.down", "Play.up", "Play.click"}));

    Image& label = Target("Label", play.rectTransform());
    label.SetRaycastTarget(false);
    // Icon lies over Play's middle and takes the hit, but it has no handlers, so the events go up
    // to Play. A descendant does not count as covering, unlike the sibling Blocker below.
    Image& child = Target("Icon", play.rectTransform(), {0, 0});
    EXPECT_TRUE(events_.Click(play.gameObject()));  // its own child took the tap
    EXPECT_EQ(Take(), (Calls{"Play.down", "Play.up", "Play.click"}));
    (void)child;

    Image& blocker = Target("Blocker", canvas_);
    ClickResult covered = events_.Click(play.gameObject());
    EXPECT_EQ(covered.problem, "'Canvas/Play' is covered by 'Canvas/Blocker'");
    EXPECT_TRUE(Take().empty());
    blocker.gameObject().SetActive(false);

    EXPECT_EQ(events_.Click("Nowhere").problem, "no active object called 'Nowhere'");
    EXPECT_EQ(events_.Click(blocker.gameObject()).problem, "'Canvas/Blocker' is not active");
    EXPECT_EQ(events_.Click(GameObject::Create("Loose")).problem, "'Loose' is not a UI object");
    // Play, Label and Icon no longer catch and Blocker is inactive, so nothing is hit, which is
    // reported differently from being covered.
    label.SetEnabled(false);
    play.SetRaycastTarget(false);
    child.SetRaycastTarget(false);
    EXPECT_EQ(events_.Click(play.gameObject()).problem, "nothing takes pointers at the middle of 'Canvas/Play'");
}

}  // namespace
}  // namespace engine::ui
