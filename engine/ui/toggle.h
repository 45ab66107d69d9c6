#pragma once
// Toggle: an on/off switch flipped by a click while interactable. onValueChanged is raised with
// the new value whenever the value changes through a click or SetIsOn; SetIsOnWithoutNotify
// changes it silently (to show a saved setting without acting on it). Its graphic, when set, is
// shown only while on.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& event) override;

private:
    void Set(bool on, bool notify);
    void ShowValue() const;

    bool isOn_ = true;  // = on
    Ref<Graphic> graphic_;
};

}  // namespace engine::ui
