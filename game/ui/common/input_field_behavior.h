#pragma once
// InputFieldBehavior: a one-line text field typed into from the keyboard, for the developer's
// cheat fields. A tap on the field starts editing (a caret shows after the text); the digit
// keys, the minus key and the letters append (letters lower-case, as the keys are physical),
// Backspace takes the last character away, and Return, or a tap anywhere else, ends editing and
// raises onEndEdit with the text. The text is kept to kMaxLength characters.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon::UI {

class InputFieldBehavior : public engine::Behaviour {
public:
    static constexpr size_t kMaxLength = 12;

    // Authored.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> textComponent;

    engine::Event<std::string_view> onEndEdit;

    const std::string& text() const { return text_; }
    bool isFocused() const { return focused_; }
    // Shows the text without raising onEndEdit.
    void SetText(std::string text);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Focus();
    void EndEdit();
    void TypeThisFramesKeys();
    bool TappedElsewhere() const;
    void Show();

    std::string text_;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
    engine::Subscription click_;
};

// A field named `name` with its label on the left, at `position` of `parent`.
InputFieldBehavior& BuildInputField(const char* name, const char* label, engine::ui::RectTransform& parent,
                                    engine::Vector2 position);

}  // namespace Halcyon::UI
