/*
 * Turns each frame's key and gamepad presses into a move of the focus, a click on the focused
 * button and a click on a back button, handled in that order. Moves and back presses consider only
 * buttons that a raycast at their centre hits, so neither finds anything without a current
 * EventSystem. Focus is the one place that changes the focused button, and it carries a single
 * ring image from button to button to match.
 */
#include "game/ui/common/menu_navigation_behavior.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {
namespace {

using engine::Vector2;

constexpr float kRingMargin = 14;  // reference pixels around the button

Vector2 CenterOf(engine::ui::Button& button) {
    auto* rect = button.GetComponent<engine::ui::RectTransform>();
    return rect ? rect->ScreenCenter().value_or(Vector2{}) : Vector2{};
}

float AreaOf(engine::ui::Button& button) {
    auto corners = button.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite ones; abs keeps a mirrored rect's area positive.
    return std::abs((corners[2].x - corners[0].x) * (corners[2].y - corners[0].y));
}

bool Pressed(engine::KeyCode key) { return engine::Input::GetKeyDown(key); }

// A tap at the button's centre would land on it: interactable and nothing over it.
bool Reachable(engine::ui::Button& button, engine::ui::EventSystem& events) {
    if (!button.IsInteractable()) return false;
    engine::GameObject* hit = events.Raycast(CenterOf(button));
    return hit && (hit == &button.gameObject() || hit->transform().IsChildOf(button.transform()));
}

}  // namespace

void MenuNavigationBehavior::Update() {
    // A button that stopped being interactable loses the ring here, and the next arrow starts over
    // from the largest button.
    if (focused_ && !focused_->IsInteractable()) Focus(nullptr);
    // Opposite arrows pressed in one frame cancel to 0; up and right together give (1, 1).
    Vector2 direction{float(Pressed(engine::KeyCode::RightArrow)) - float(Pressed(engine::KeyCode::LeftArrow)),
                      float(Pressed(engine::KeyCode::UpArrow)) - float(Pressed(engine::KeyCode::DownArrow))};
    if (direction.x != 0 || direction.y != 0) Move(direction);
    // Read after the move, so an arrow and Return in the same frame click the button just ringed.
    bool press = Pressed(engine::KeyCode::Return) || Pressed(engine::KeyCode::Space) ||
                 engine::Input::GetGamepadButtonDown(engine::GamepadButton::South);
    if (press && focused_ && engine::ui::EventSystem::current()) {
        // Judged first: the press may close the window the button is on.
        engine::GameObject& target = focused_->gameObject();
        engine::ui::EventSystem::current()->Click(target);
    }
    if (Pressed(engine::KeyCode::Escape) || engine::Input::GetGamepadButtonDown(engine::GamepadButton::East)) PressBack();
}

void MenuNavigationBehavior::PressBack() const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return;
    for (BackButton* mark : gameObject().GetComponentsInChildren<BackButton>()) {
        auto* button = mark->GetComponent<engine::ui::Button>();
        // Back buttons of covered windows fail this test; the first one that passes takes the
        // press and ends the search.
        if (!button || !Reachable(*button, *events)) continue;
        events->Click(button->gameObject());
        return;
    }
}

std::vector<engine::ui::Button*> MenuNavigationBehavior::ReachableButtons() const {
    std::vector<engine::ui::Button*> reachable;
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return reachable;
    for (engine::ui::Button* button : gameObject().GetComponentsInChildren<engine::ui::Button>())
        if (Reachable(*button, *events)) reachable.push_back(button);
    return reachable;
}

void MenuNavigationBehavior::Move(Vector2 direction) {
    std::vector<engine::ui::Button*> buttons = ReachableButtons();
    bool focusReachable = false;
    for (engine::ui::Button* b : buttons) focusReachable |= b == focused_.get();
    // With no focus, or a focus that is now covered, the arrow's direction is ignored and the
    // largest reachable button is ringed. If none is reachable, main stays null and Focus hides
    // the ring.
    if (!focusReachable) {
        engine::ui::Button* main = nullptr;
        for (engine::ui::Button* b : buttons)
            if (!main || AreaOf(*b) > AreaOf(*main)) main = b;
        Focus(main);
        return;
    }
    // The nearest button within about 60 degrees of that way (at most twice as far sideways as
    // ahead), a sideways step counting double, so a row is kept to.
    Vector2 from = CenterOf(*focused_);
    engine::ui::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::ui::Button* b : buttons) {
        if (b == focused_.get()) continue;
        Vector2 offset = CenterOf(*b) - from;
        float along = offset.x * direction.x + offset.y * direction.y;
        float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Pressing right, an offset of (40, 90) is dropped, as 90 is over 2 * 40. An offset of
        // (100, 30) scores 100 + 2 * 30 = 160 and loses to (150, 0) with 150, though it is nearer.
        if (along <= 1 || across > 2 * along) continue;
        float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) Focus(best);
}

void MenuNavigationBehavior::Focus(engine::ui::Button* button) {
    focused_ = button;
    if (!button) {
        if (ring_) ring_->SetActive(false);
        return;
    }
    auto& rect = *button->GetComponent<engine::ui::RectTransform>();
    if (!ring_) {
        engine::ui::RectTransform& ring = FullRect("focusRing", rect);
        // The ring reaches past the button's edges, so as a raycast target it could catch taps
        // meant for a neighbour.
        AddImage(ring, "focus_ring", Palette::kGold).SetRaycastTarget(false);
        ring_ = &ring.gameObject();
    }
    auto& ringRect = *ring_->GetComponent<engine::ui::RectTransform>();
    ring_->transform().SetParent(&rect.transform(), false);
    ringRect.SetAnchors({0, 0}, {1, 1});
    // The anchors span the parent, so this is the size added to it: 2 * 14 = 28 makes a 408 by 128
    // ring for a 380 by 100 button.
    ringRect.SetSizeDelta({2 * kRingMargin, 2 * kRingMargin});
    ringRect.SetAnchoredPosition({0, 0});
    ring_->transform().SetAsLastSibling();
    ring_->SetActive(true);
}

}  // namespace Halcyon::UI
