#pragma once
// Button: raises onClick when clicked while interactable (a press and release over it, see
// pointer_events.h). Pressed feedback is the Selectable's tint.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine::ui
