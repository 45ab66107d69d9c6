#pragma once
// TextIndicatorBehavior: one floating number of the world-space text manager. The number's
// rectangle hangs from a point of the screen (both anchor corners on it) and rises and scales
// from there; its text is centred on the anchor.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon::UI {

class TextIndicatorBehavior : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Text> textComponent;

    void SetText(std::string text);
    // Both anchor corners on that normalised screen point.
    void SetAnchors(engine::Vector2 viewportPosition);
    void SetPosition(engine::Vector2 position);
    void SetScale(float scale);
    // The text's box at scale 1, outline included, in canvas units.
    engine::Vector2 Extent() const;
};

// The number template: white bold digits with a dark outline, drawn glyph by glyph from the
// shared atlas because every number shows a new text.
inline constexpr const char* kTextIndicatorTemplate = "Text Indicator";
void BuildTextIndicator(engine::GameObject& root);

}  // namespace Halcyon::UI
