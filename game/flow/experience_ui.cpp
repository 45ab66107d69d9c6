/*
 * Keeps the last progress value and turns it into right padding on the bar's mask, both when
 * progress is set and again in every LateUpdate.
 */
#include "game/flow/experience_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Halcyon {

void ExperienceUI::SetProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    ApplyProgress();
}

void ExperienceUI::SetLevelText(int levelNumber) {
    if (levelText) levelText->SetText("LVL " + std::to_string(levelNumber));
}

void ExperienceUI::LateUpdate() { ApplyProgress(); }

void ExperienceUI::ApplyProgress() {
    if (!rectMask) return;
    auto* rect = rectMask->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    engine::ui::Padding padding = rectMask->padding();
    // At width 400 and progress 0.25 the padding is 300, leaving 100 visible.
    padding.right = (1 - progress_) * rect->size().x;
    // Runs each frame, so the mask is touched only when the padding really changes.
    if (padding != rectMask->padding()) rectMask->SetPadding(padding);
}

}  // namespace Halcyon
