/*
 * Writes a floating number's text, place and scale to its UI components, measures the room it
 * takes, and builds the template object that carries them.
 */
#include "game/ui/hud/text_indicator_behavior.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {

void TextIndicatorBehavior::SetText(std::string text) {
    if (textComponent) textComponent->SetText(std::move(text));
}

// With both corners on one point the rectangle doesn't stretch with its parent: its size is the
// size delta alone, and SetPosition offsets it from that point.
void TextIndicatorBehavior::SetAnchors(engine::Vector2 viewportPosition) {
    if (rectTransform) rectTransform->SetAnchors(viewportPosition, viewportPosition);
}

void TextIndicatorBehavior::SetPosition(engine::Vector2 position) {
    if (rectTransform) rectTransform->SetAnchoredPosition(position);
}

void TextIndicatorBehavior::SetScale(float scale) { transform().SetLocalScale({scale, scale, 1}); }

// The outline counts on both sides: at font size 40 and outline 4 the height is 40 + 2 * 4 = 48.
// SetScale isn't included, so callers multiply by their own scale; without a text the extent is
// zero.
engine::Vector2 TextIndicatorBehavior::Extent() const {
    const engine::ui::Text* text = textComponent.get();
    if (!text) return {};
    float outline = 2 * text->outlineWidth();
    return {text->preferredWidth() + outline, text->fontSize() + outline};
}

void BuildTextIndicator(engine::GameObject& root) {
    // Wide enough for a five-digit hit at the largest scale, so a number never wraps or clips.
    constexpr engine::Vector2 kSize = {260, 70};
    constexpr float kFontSize = 40, kOutline = 4;
    auto& rect = engine::ui::RectTransform::Require(root);
    rect.SetSizeDelta(kSize);
    auto& text = root.AddComponent<engine::ui::Text>();
    text.SetFontSize(kFontSize);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetWrapping(false);
    text.SetOutline(kOutline, Palette::kInk);
    text.SetRendering(engine::ui::TextRendering::Glyphs);
    text.SetRaycastTarget(false);
    auto& indicator = root.AddComponent<TextIndicatorBehavior>();
    // The setters skip a null reference, so an unwired indicator would silently show nothing new.
    indicator.rectTransform = &rect;
    indicator.textComponent = &text;
}

}  // namespace Halcyon::UI
