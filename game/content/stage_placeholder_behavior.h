#pragma once
// StagePlaceholderBehavior: the "Game" scene's screen until the stage run exists — it names the
// selected stage and leads back to the main menu the way a finished run does (the run is no
// longer one to continue, and its gold is banked).

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace Halcyon::Content {

class StagePlaceholderBehavior : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> stageLabel;  // authored

    void Start() override;
    void ReturnToMainMenu();
};

}  // namespace Halcyon::Content
