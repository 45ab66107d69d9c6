/*
 * Both functions animate the window through its CanvasGroup, opening with a fade and a scale,
 * closing with a fade alone. The group's interactable flag also serves as the sign of whether the
 * latest call was an open or a close, which the closing fade reads when it ends.
 */
#include "game/ui/common/window_transition.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"

namespace Halcyon::UI {
namespace {

engine::ui::CanvasGroup& GroupOf(engine::GameObject& window) {
    auto* group = window.GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : window.AddComponent<engine::ui::CanvasGroup>();
}

}  // namespace

void OpenWindow(engine::GameObject& window) {
    window.SetActive(true);
    engine::ui::CanvasGroup& group = GroupOf(window);
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    // Growth starts at 94 percent; the BackOut easing carries it slightly past full size before it
    // settles.
    window.transform().SetLocalScale({0.94f, 0.94f, 1});
    Easing::EasingExtensions::DoAlpha(group, 1, kWindowOpenSeconds).SetUnscaledTime(true);
    Easing::EasingExtensions::DoLocalScale(window.transform(), {1, 1, 1}, kWindowOpenSeconds)
        .SetEasing(Easing::EasingType::BackOut)
        .SetUnscaledTime(true);
}

void CloseWindow(engine::GameObject& window) {
    // A window already inactive gets neither a group nor a fade.
    if (!window.activeSelf()) return;
    engine::ui::CanvasGroup& group = GroupOf(window);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    // The callback holds a Ref because the window may be destroyed before the fade ends.
    engine::Ref<engine::GameObject> target(window);
    Easing::EasingExtensions::DoAlpha(group, 0, kWindowCloseSeconds)
        .SetUnscaledTime(true)
        .SetOnFinish([target] {
            // A window opened again meanwhile takes clicks again and stays.
            if (target && !target->GetComponent<engine::ui::CanvasGroup>()->interactable()) target->SetActive(false);
        });
}

}  // namespace Halcyon::UI
