#pragma once
// LobbyWindowBehavior: the main menu's home view — the selected stage with its preview, name
// and number, arrows to browse the stages, and the play button, disabled with a lock on a stage
// not yet reached. Follows the stage record: every selection redraws the panel. Its layout is
// built by BuildLobbyWindow, below; the buttons' click sound is the UI kit's.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Transform;
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Halcyon {

class StagesDatabase;
class StageSave;

namespace UI {

class LobbyWindowBehavior : public engine::Behaviour {
public:
    // Authored.
    const StagesDatabase* stagesDatabase = nullptr;
    engine::Ref<engine::Transform> stageParent;
    engine::Ref<engine::ui::Image> lockImage;
    engine::Ref<engine::ui::Text> stageLabel;
    engine::Ref<engine::ui::Text> stageNumberLabel;
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::Button> leftButton;
    engine::Ref<engine::ui::Button> rightButton;
    engine::Sprite playButtonEnabledSprite;
    engine::Sprite playButtonDisabledSprite;

    void Awake() override;
    void Start() override;

    // Redraws the stage panel for that stage.
    void InitStage(int stageId);
    void OnPlayButtonClicked();

private:
    void SelectNeighbour(int step);

    std::shared_ptr<StageSave> save_;
    engine::Subscription selectionChanged_;
    std::vector<engine::Subscription> clicks_;
    engine::Ref<engine::GameObject> stagePreview_;
};

// Builds the lobby over the whole canvas: the stage card in the middle with the arrows beside it,
// clear of its border and of the screen's edges, and the play button below.
LobbyWindowBehavior& BuildLobbyWindow(engine::ui::RectTransform& canvas, const StagesDatabase& stages);

}  // namespace UI
}  // namespace Halcyon
