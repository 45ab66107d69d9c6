/*
 * Folds the alpha, interactability and raycast blocking of nested groups into one state, either
 * one step at a time or for a single object by climbing its ancestors.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

GroupState CanvasGroup::Combine(GroupState parents) const {
    GroupState base = ignoreParentGroups_ ? GroupState{} : parents;
    // Alpha 0.5 inside 0.5 gives 0.25; a flag that is false above stays false here.
    return {base.alpha * alpha_, base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

GroupState CanvasGroup::StateAt(const Transform& object) {
    const CanvasGroup* group = object.gameObject().GetComponent<CanvasGroup>();
    if (group && !group->enabled()) group = nullptr;
    // Ends the climb early, as nothing above can matter.
    if (group && group->ignoreParentGroups_) return group->Combine({});
    GroupState parents = object.parent() ? StateAt(*object.parent()) : GroupState{};
    return group ? group->Combine(parents) : parents;
}

void CanvasGroup::Awake() { RectTransform::RegisterPart(gameObject(), &RectTransform::UiParts::group, this); }

void CanvasGroup::OnDestroy() { RectTransform::UnregisterPart(gameObject(), &RectTransform::UiParts::group, this); }

}  // namespace engine::ui
