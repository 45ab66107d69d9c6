/*
 * Holds an on/off state, draws it by swapping the sprite of one image, and builds the labelled row
 * around such a switch. A click and a call from code both go through SetToggle, so either way the
 * state changes first, then the sprite, then onChanged is raised.
 */
#include "game/ui/common/toggle_behavior.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

void ToggleBehavior::Awake() {
    // The kit's button plays the click; the switch flips on the same press.
    if (toggleButton) click_ = toggleButton->onClick.Subscribe([this] { SetToggle(!isOn_); });
}

void ToggleBehavior::SetToggle(bool value) {
    isOn_ = value;
    if (toggleImage) toggleImage->SetSprite(value ? onSprite : offSprite);
    // Raised even when the value hasn't changed, so a handler that always calls SetToggle again
    // would recurse without end.
    onChanged.Invoke(value);
}

ToggleBehavior& BuildToggle(const char* name, const char* label, engine::ui::RectTransform& parent, engine::Vector2 position,
                            float labelFontSize) {
    engine::ui::RectTransform& row = Rect(std::string(name) + "Row", parent, position, {760, 150});
    // From the row's left edge up to the switch.
    engine::ui::Text& text =
        Label("label", row, label, labelFontSize, {-130, 0}, {480, 120}, engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);
    text.SetOutline(4, Palette::kInk);
    text.SetWrapping(false);
    // Starts with the off sprite to match isOn_, which is false until SetToggle is called.
    engine::ui::Button& button = TextButton(name, row, "", {250, 0}, {240, 132}, {}, "toggle_off");
    auto& toggle = row.gameObject().AddComponent<ToggleBehavior>();
    toggle.toggleButton = &button;
    toggle.toggleImage = button.gameObject().GetComponent<engine::ui::Image>();
    toggle.onSprite = engine::Sprite::Find("toggle_on");
    toggle.offSprite = engine::Sprite::Find("toggle_off");
    return toggle;
}

}  // namespace Halcyon::UI
