/*
 * Edits a short string from key presses while the field has focus, and builds the labelled row
 * around such a field. A click on the button gives it focus; from then on each Update either ends
 * the edit or takes in the keys pressed that frame. Every change of text or focus ends in Show,
 * which redraws the label, and EndEdit is the one place that raises onEndEdit.
 */
#include "game/ui/common/input_field_behavior.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {
namespace {

using engine::KeyCode;

// The character a key types, or 0.
char Typed(KeyCode key) {
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return char('0' + (int(key) - int(KeyCode::Alpha0)));
    if (key >= KeyCode::A && key <= KeyCode::Z) return char('a' + (int(key) - int(KeyCode::A)));
    if (key == KeyCode::Minus) return '-';
    return 0;
}

}  // namespace

void InputFieldBehavior::Awake() {
    if (button) click_ = button->onClick.Subscribe([this] { Focus(); });
    Show();
}

void InputFieldBehavior::SetText(std::string text) {
    text_ = std::move(text);
    // Cuts the tail: of 15 characters the first 12 stay.
    if (text_.size() > kMaxLength) text_.resize(kMaxLength);
    Show();
}

void InputFieldBehavior::Focus() {
    if (focused_) return;
    focused_ = true;
    focusedThisFrame_ = true;  // the tap that focused is not a tap elsewhere
    Show();
}

void InputFieldBehavior::EndEdit() {
    if (!focused_) return;
    // Focus is cleared before the event goes out, so a handler that disables this field re-enters
    // EndEdit, stops at the guard above and doesn't raise the event twice.
    focused_ = false;
    Show();
    onEndEdit.Invoke(text_);
}

// A field left while it is edited ends its edit, as a tap elsewhere would.
void InputFieldBehavior::OnDisable() { EndEdit(); }

void InputFieldBehavior::Update() {
    if (!focused_) return;
    bool tapJustFocused = std::exchange(focusedThisFrame_, false);  // that tap is not one elsewhere
    if (engine::Input::GetKeyDown(KeyCode::Return) || (!tapJustFocused && TappedElsewhere())) return EndEdit();
    TypeThisFramesKeys();
}

void InputFieldBehavior::TypeThisFramesKeys() {
    bool changed = false;
    if (engine::Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        text_.pop_back();
        changed = true;
    }
    for (int k = int(KeyCode::None) + 1; k < int(KeyCode::Count); ++k) {
        char c = Typed(KeyCode(k));
        // Keys are scanned in enum order, so two pressed in one frame are appended in that order,
        // not as struck. With 11 characters present the first still fits and the second is
        // dropped.
        if (!c || !engine::Input::GetKeyDown(KeyCode(k)) || text_.size() >= kMaxLength) continue;
        text_.push_back(c);
        changed = true;
    }
    if (changed) Show();
}

bool InputFieldBehavior::TappedElsewhere() const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    for (const engine::Pointer& pointer : engine::Input::pointers()) {
        if (pointer.phase != engine::PointerPhase::Began) continue;
        engine::GameObject* hit = events ? events->Raycast(pointer.position) : nullptr;
        // A hit on the field's own object or anything under it counts as inside. A tap on nothing,
        // or with no event system, counts as elsewhere.
        if (!hit || (hit != &gameObject() && !hit->transform().IsChildOf(transform()))) return true;
    }
    return false;
}

void InputFieldBehavior::Show() {
    // The caret is added only to what is drawn, so text_ and the event never contain it.
    if (textComponent) textComponent->SetText(focused_ ? text_ + "|" : text_);
}

InputFieldBehavior& BuildInputField(const char* name, const char* label, engine::ui::RectTransform& parent,
                                    engine::Vector2 position) {
    engine::ui::RectTransform& row = Rect(std::string(name) + "Row", parent, position, {760, 120});
    engine::ui::Text& caption =
        Label("label", row, label, 44, {-200, 0}, {360, 100}, engine::Color::white(), engine::ui::TextAnchor::MiddleLeft);
    caption.SetOutline(4, Palette::kInk);
    caption.SetWrapping(false);
    engine::ui::Button& box = TextButton(name, row, "", {190, 0}, {380, 100}, {}, "panel");
    auto& field = box.gameObject().AddComponent<InputFieldBehavior>();
    field.button = &box;
    engine::ui::Text& typed = Label("text", *box.GetComponent<engine::ui::RectTransform>(), "", 48, {0, 0}, {340, 90}, Palette::kGold);
    typed.SetWrapping(false);
    field.textComponent = &typed;
    return field;
}

}  // namespace Halcyon::UI
