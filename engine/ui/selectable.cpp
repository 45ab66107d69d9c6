/*
 * Keeps a widget's pressed and interactable state and turns it into a tint on a graphic. The
 * pointer handlers only change the flag; ShowState picks the colour from it later, and OnDisable
 * undoes both.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::StateAt(transform()).interactable;
}

RectTransform& Selectable::rectTransform() const { return RectTransform::Require(gameObject()); }

// A graphic set explicitly wins; the component search serves calls made before Awake has filled
// rect_.
Graphic* Selectable::targetGraphic() const {
    if (Graphic* graphic = targetGraphic_.get()) return graphic;
    RectTransform* rect = rect_.get();
    return rect ? rect->parts().graphic : gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Clears without asking IsInteractable, so a widget disabled during a press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::ShowState(bool groupsAllow) {
    Graphic* target = targetGraphic();
    if (!target) return;
    target->stateTint_ = !(interactable_ && groupsAllow) ? colors_.disabled
                         : pressed_                      ? colors_.pressed
                                                         : colors_.normal;
}

void Selectable::Awake() {
    // Registering adds a missing RectTransform, so it must come before the lookup below.
    RectTransform::RegisterPart(gameObject(), &RectTransform::UiParts::selectable, this);
    rect_ = gameObject().GetComponent<RectTransform>();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* target = targetGraphic()) target->stateTint_ = Color::white();
}

void Selectable::OnDestroy() { RectTransform::UnregisterPart(gameObject(), &RectTransform::UiParts::selectable, this); }

}  // namespace engine::ui
