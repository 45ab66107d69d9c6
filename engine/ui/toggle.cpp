/*
 * Routes clicks and both setters through Set, which updates the value and graphic before raising
 * the event.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine::ui {

Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    // A newly attached graphic takes on the current value at once.
    ShowValue();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowValue();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowValue() const {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
