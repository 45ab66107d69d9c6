/*
 * Turns presses and drags on the stick's rectangle into a direction with a strength, and moves the
 * two images to match. Awake caches the rectangles the other methods work on. A press places the
 * base and sets isBeingUsed, without which Drag ignores movement; release ends the gesture through
 * ResetJoystick. Hiding changes only the images' alpha, so their objects stay active.
 */
#include "game/world/joystick_behavior.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Halcyon {

engine::Ref<JoystickBehavior> JoystickBehavior::Instance;

namespace {
constexpr engine::Vector2 kCentre = {0.5f, 0.5f};
engine::Vector2 Scale(engine::Vector2 a, engine::Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void JoystickBehavior::Awake() {
    Instance = this;
    baseRectTransform = GetComponent<engine::ui::RectTransform>();
    if (backgroundImage) backgroundRectTransform = backgroundImage->GetComponent<engine::ui::RectTransform>();
    if (handleImage) handleRectTransform = handleImage->GetComponent<engine::ui::RectTransform>();
    if (canvas) canvasCamera = canvas->drawingCamera();
    if (backgroundRectTransform) {
        // The pivot is centred before the position is read, so the remembered resting place
        // belongs to the pivot that later placements use.
        backgroundRectTransform->SetPivot(kCentre);
        defaultAnchoredPosition = backgroundRectTransform->anchoredPosition();
    }
    if (handleRectTransform) {
        handleRectTransform->SetAnchors(kCentre, kCentre);
        handleRectTransform->SetPivot(kCentre);
        handleRectTransform->SetAnchoredPosition({0, 0});
    }
    isBeingUsed = false;
    if (isMobilePlatform) SetImagesAlpha(1);
    else Hide();
}

void JoystickBehavior::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void JoystickBehavior::OnPointerDown(engine::ui::PointerEventData& event) {
    SetImagesAlpha(1);
    if (baseRectTransform && backgroundRectTransform) {
        engine::Vector2 size = baseRectTransform->size();
        std::optional<engine::Vector2> local = baseRectTransform->ScreenPointToLocal(event.position);
        // The local point counts from the base rectangle's pivot and an anchored position from the
        // anchor, so the pivot's share of the size is added and the anchor's taken away. With size
        // 800 x 600, pivot (0.5, 0.5) and anchor (0, 0), local (-300, -200) becomes (100, 100).
        backgroundRectTransform->SetAnchoredPosition(
            local ? *local - Scale(backgroundRectTransform->anchorMax(), size) + Scale(baseRectTransform->pivot(), size)
                  : engine::Vector2{0, 0});
    }
    // Must be set before Drag, which otherwise returns at once. OnBeingUsed listeners run in
    // between, before Value() follows this press.
    isBeingUsed = true;
    OnBeingUsed.Invoke();
    Drag(event.position);
}

// The stick answers from the first movement, not after the usual drag threshold.
void JoystickBehavior::OnInitializePotentialDrag(engine::ui::PointerEventData& event) { event.useDragThreshold = false; }

void JoystickBehavior::OnDrag(engine::ui::PointerEventData& event) { Drag(event.position); }

void JoystickBehavior::Drag(engine::Vector2 screenPoint) {
    if (!isBeingUsed || !backgroundRectTransform || !canvas) return;
    std::optional<engine::Vector2> centre = backgroundRectTransform->ScreenCenter();
    if (!centre) return;
    engine::Vector2 radius = backgroundRectTransform->size() / 2;
    float scale = canvas->scaleFactor();
    engine::Vector2 offset = screenPoint - *centre;
    // Screen pixels are divided by the canvas scale as well as the half size: for a base 200 wide
    // at scale 2, a finger 100 pixels to the right gives 100 / (100 * 2) = 0.5.
    engine::Vector2 raw = {offset.x / (radius.x * scale), offset.y / (radius.y * scale)};
    float length = raw.magnitude();
    if (length <= deadZone) value = {0, 0};
    else if (length > 1) value = raw / length;
    else value = raw;
    if (handleRectTransform) handleRectTransform->SetAnchoredPosition(handleRange * Scale(radius, value));
}

void JoystickBehavior::OnPointerUp(engine::ui::PointerEventData&) {
    if (!isBeingUsed) return;
    if (!isMobilePlatform) Hide();
    ResetJoystick();
}

void JoystickBehavior::ResetJoystick() {
    isBeingUsed = false;
    if (backgroundRectTransform) backgroundRectTransform->SetAnchoredPosition(defaultAnchoredPosition);
    value = {0, 0};
    if (handleRectTransform) handleRectTransform->SetAnchoredPosition({0, 0});
}

void JoystickBehavior::Enable() { gameObject().SetActive(true); }

void JoystickBehavior::Disable() {
    gameObject().SetActive(false);
    isBeingUsed = false;
    ResetJoystick();
}

void JoystickBehavior::Show() { SetImagesAlpha(1); }
void JoystickBehavior::Hide() { SetImagesAlpha(0); }

void JoystickBehavior::SetImagesAlpha(float alpha) {
    for (engine::ui::Image* image : {backgroundImage.get(), handleImage.get()})
        if (image) image->SetColor(image->color().WithAlpha(alpha));
}

}  // namespace Halcyon
