#pragma once
// JoystickBehavior: the floating stick of the in-run screen. Its own rectangle is the touch area
// (the lower screen); the base jumps to where the finger or the mouse goes down and the handle
// follows the drag. Value has length 0 to 1: inside deadZone it is (0, 0), beyond the base's
// radius it is scaled to length 1. On a phone the stick stays visible at its authored place; on
// a desktop it shows only while pressed.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon {

class JoystickBehavior : public engine::Behaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IInitializePotentialDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IPointerUpHandler {
public:
    static engine::Ref<JoystickBehavior> Instance;

    // Authored.
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> handleImage;
    float handleRange = 1;  // = 1  of the base's half size
    float deadZone = 0;     // = 0
    bool isMobilePlatform = kMobileBuild;

    bool IsBeingUsed() const { return isBeingUsed; }
    engine::Vector2 Value() const { return value; }
    engine::Event<> OnBeingUsed;

    void ResetJoystick();
    void Enable();
    void Disable();
    void Show();
    void Hide();

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& event) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& event) override;
    void OnDrag(engine::ui::PointerEventData& event) override;
    void OnPointerUp(engine::ui::PointerEventData& event) override;

#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    static constexpr bool kMobileBuild = true;
#else
    static constexpr bool kMobileBuild = false;
#endif

private:
    void SetImagesAlpha(float alpha);
    void Drag(engine::Vector2 screenPoint);

    engine::Ref<engine::ui::RectTransform> baseRectTransform;
    engine::Ref<engine::ui::RectTransform> backgroundRectTransform;
    engine::Ref<engine::ui::RectTransform> handleRectTransform;
    bool isBeingUsed = false;
    engine::Ref<engine::Camera> canvasCamera;
    engine::Vector2 value{};
    engine::Vector2 defaultAnchoredPosition{};
};

}  // namespace Halcyon
