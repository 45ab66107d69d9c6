/*
 * Turns the screen's safe area, given in pixels, into anchors between 0 and 1, once on Awake and
 * again in LateUpdate when the area or the screen size differs from the last fit.
 */
#include "game/ui/hud/safe_area_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace Halcyon::UI {

void SafeAreaBehavior::Awake() { Fit(); }

void SafeAreaBehavior::LateUpdate() {
    engine::Vector2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    if (engine::Screen::safeArea() != fitted_ || screen != screen_) Fit();
}

void SafeAreaBehavior::Fit() {
    fitted_ = engine::Screen::safeArea();
    screen_ = {float(engine::Screen::width()), float(engine::Screen::height())};
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    // Both values are already stored by now, so after an early return the next attempt waits for
    // another change.
    if (!rect || screen_.x <= 0 || screen_.y <= 0) return;
    auto normalised = [&](engine::Vector2 p) {
        return engine::Vector2{std::clamp(p.x / screen_.x, 0.0f, 1.0f), std::clamp(p.y / screen_.y, 0.0f, 1.0f)};
    };
    rect->SetAnchors(normalised({fitted_.x, fitted_.y}), normalised({fitted_.xMax(), fitted_.yMax()}));
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace Halcyon::UI
