#pragma once
// Selectable: the base of the widgets a pointer operates (Button, Toggle). It is interactable
// when its own flag is set and no CanvasGroup above it says otherwise; a non-interactable one
// ignores pointers, which still stop at its graphic rather than reaching what lies behind. Its
// state shows on its target graphic (by default the graphic on its object) as a colour tint:
// pressed while a pointer that went down on it is held, disabled while not interactable.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normal = Color::white();
    Color pressed = {0.78f, 0.78f, 0.78f, 1};    // = a darker grey: pressed feedback
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};  // = grey, half transparent
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    RectTransform& rectTransform() const;

    // The graphic on the object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    // Shows the state on the target graphic; the canvas walk calls it before drawing, with
    // whether the groups above allow interaction.
    void ShowState(bool groupsAllow);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> targetGraphic_;
    Ref<RectTransform> rect_;  // where the object's own graphic is registered
    ColorBlock colors_;
};

}  // namespace engine::ui
