/*
 * Moves and fades one message according to the share of its duration that has passed, then
 * destroys the object it sits on. Start records the resting height, and Update measures the rise
 * from there.
 */
#include "game/services/ads/floating_message_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/easing/easing_functions.h"

namespace EasingFunctions = Halcyon::Easing::EasingFunctions;

void FloatingMessageBehavior::Start() {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) startY_ = rect->anchoredPosition().y;
}

void FloatingMessageBehavior::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    // Capped at 1, so a long frame cannot carry the message past its end. With duration 2 and rise
    // 200, one second gives p = 0.5, which the ease-out turns into 0.75, or 150 units up.
    float p = std::min(1.0f, elapsed_ / duration);
    if (rise != 0)
        if (auto* rect = GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, startY_ + rise * EasingFunctions::QuadOut(p)});
    if (fading) fading->SetAlpha(1 - EasingFunctions::QuadOutIn(p));
    if (p >= 1) engine::Object::Destroy(&gameObject());
}
