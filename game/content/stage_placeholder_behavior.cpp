/*
 * Shows the selected stage's name on a label and ends the run on request.
 */
#include "game/content/stage_placeholder_behavior.h"

#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"

namespace Halcyon::Content {

void StagePlaceholderBehavior::Start() {
    // Without a label or a controller there is nothing to show, and the authored text stays.
    if (!stageLabel || !GameController::instance) return;
    int id = GameController::Stage().SelectedStageId();
    stageLabel->SetText(Catalogues::Get().stages.GetStage(id).DisplayName());
}

void StagePlaceholderBehavior::ReturnToMainMenu() {
    GameController::Stage().IsPlaying = false;
    GameController::LoadMainMenu();
}

}  // namespace Halcyon::Content
