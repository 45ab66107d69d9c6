#pragma once
// CanvasGroup: settings for a whole subtree of UI objects. Its alpha multiplies the alpha of
// every graphic below it (groups nest, multiplying); interactable false makes every Selectable
// below it non-interactable; blocksRaycasts false lets pointers pass through every graphic below
// it to whatever lies behind. A group that ignores its parent groups starts afresh.

#include "engine/core/component.h"
#include "engine/ui/ui_tree.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // This group's effect on top of what its parents impose.
    GroupState Combine(GroupState parents) const;
    // What the enabled groups on an object and its ancestors impose on it.
    static GroupState StateAt(const Transform& object);

    void Awake() override;
    void OnDestroy() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
