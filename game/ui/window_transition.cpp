/*
 * Drives a window's scale and the alpha of its CanvasGroup from one progress value, 0 for small
 * and transparent, 1 for full and opaque. Opening runs it up and closing runs it down, each
 * through its own easing curve. The animations hold a reference that they test on each step, so
 * the window may go away while one is running.
 */
#include "game/ui/window_transition.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/easing/easing_functions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::UI {
namespace {

constexpr float kOpenSeconds = 0.22f, kCloseSeconds = 0.16f, kSmallScale = 0.9f;

engine::ui::CanvasGroup& Group(engine::ui::RectTransform& window) {
    auto* group = window.gameObject().GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : window.gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void Show(engine::ui::RectTransform& window, float t) {
    // At t = 0.5 the scale is 0.95 and the alpha 0.5.
    float scale = kSmallScale + (1 - kSmallScale) * t;
    window.transform().SetLocalScale({scale, scale, 1});
    Group(window).SetAlpha(t);
}

}  // namespace

void PlayOpenTransition(engine::ui::RectTransform& window) {
    window.gameObject().SetActive(true);
    Group(window).SetInteractable(true);
    if (!Easing::EasingManager::instance) return Show(window, 1);
    engine::Ref<engine::ui::RectTransform> target(window);
    Show(window, 0);
    Easing::EasingManager::DoFloat(0, 1, kOpenSeconds, [target](float t) {
        if (target) Show(*target, Easing::EasingFunctions::QuadOut(t));
    }).SetUnscaledTime(true);
}

void PlayCloseTransition(engine::ui::RectTransform& window, std::function<void()> closed) {
    Group(window).SetInteractable(false);  // no second click while it goes
    engine::Ref<engine::ui::RectTransform> target(window);
    // Restores full scale and alpha while switching off, so the next activation does not start
    // from a shrunken, unclickable window. `closed` is called even if the window is gone by then.
    auto finish = [target, closed = std::move(closed)] {
        if (target) {
            Show(*target, 1);
            target->gameObject().SetActive(false);
            Group(*target).SetInteractable(true);
        }
        if (closed) closed();
    };
    if (!Easing::EasingManager::instance) return finish();
    Easing::EasingManager::DoFloat(1, 0, kCloseSeconds, [target](float t) {
        if (target) Show(*target, Easing::EasingFunctions::QuadIn(t));
    }).SetUnscaledTime(true).SetOnFinish(finish);
}

}  // namespace Halcyon::UI
