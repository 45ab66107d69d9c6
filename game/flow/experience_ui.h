#pragma once
// ExperienceUI: the experience bar along the top of the run screen and its level label. The
// fill grows from the left as the mask's right padding shrinks.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class CanvasGroup;
class RectMask2D;
class Text;
}  // namespace engine::ui

namespace Halcyon {

class ExperienceUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectMask2D> rectMask;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // 0 empty, 1 full; values outside are clamped.
    void SetProgress(float progress);
    // "LVL n".
    void SetLevelText(int levelNumber);

    float progress() const { return progress_; }

    // The mask's width can change with the screen (a turned phone), so the padding follows it.
    void LateUpdate() override;

private:
    void ApplyProgress();
    float progress_ = 0;
};

}  // namespace Halcyon
