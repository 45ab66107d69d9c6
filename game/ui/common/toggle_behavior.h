#pragma once
// ToggleBehavior: an on/off switch drawn by one image, flipped by its button. SetToggle shows the
// value and raises onChanged; a window shows a saved setting by setting the switch before it
// subscribes, so showing it never acts on it.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon::UI {

class ToggleBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::ui::Image> toggleImage;
    engine::Sprite onSprite;
    engine::Sprite offSprite;
    engine::Ref<engine::ui::Button> toggleButton;

    engine::Event<bool> onChanged;

    bool IsOn() const { return isOn_; }
    void SetToggle(bool value);

    void Awake() override;

private:
    bool isOn_ = false;
    engine::Subscription click_;
};

// A switch named `name` at `position` of `parent` with its label on the left.
ToggleBehavior& BuildToggle(const char* name, const char* label, engine::ui::RectTransform& parent, engine::Vector2 position,
                            float labelFontSize = 58);

}  // namespace Halcyon::UI
