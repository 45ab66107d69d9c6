#pragma once
// LobbyWindowBehavior: the main menu's home view — the selected stage with its preview, name
// and number, arrows to browse the stages, the play button, disabled with a lock on a stage
// not yet reached, and the buttons to the other windows. Follows the stage record: every
// selection redraws the panel. In the first main menu of the process, when the save holds an
// interrupted run, a popup offers to continue it; declining forgets that run. Its layout is built
// by BuildLobbyWindow, below; the buttons' click sound is the UI kit's.

#include <functional>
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
    engine::Ref<engine::ui::Button> upgradesButton;
    engine::Ref<engine::ui::Button> settingsButton;
    engine::Ref<engine::ui::Button> charactersButton;
    engine::Ref<engine::ui::Button> coinShopButton;
    engine::Sprite playButtonEnabledSprite;
    engine::Sprite playButtonDisabledSprite;
    engine::Ref<engine::ui::Image> continueBackgroundImage;
    engine::Ref<engine::ui::RectTransform> contituePopupRect;
    engine::Ref<engine::ui::Text> continueMessage;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> cancelButton;

    void Awake() override;
    void Start() override;

    // Binds the window buttons; an empty action leaves its button greyed out.
    void Init(std::function<void()> onUpgrades, std::function<void()> onSettings, std::function<void()> onCharacters,
              std::function<void()> onCoinShop);
    void Open();
    void Close();

    // Redraws the stage panel for that stage.
    void InitStage(int stageId);
    void OnPlayButtonClicked();
    void Continue();
    void Decline();

private:
    void SelectNeighbour(int step);
    void ShowContinueOffer();
    static void BindWindowButton(engine::ui::Button* button, std::function<void()> action,
                                 std::vector<engine::Subscription>& clicks);

    std::shared_ptr<StageSave> save_;
    engine::Subscription selectionChanged_;
    std::vector<engine::Subscription> clicks_;
    std::vector<engine::Subscription> windowClicks_;
    engine::Ref<engine::GameObject> stagePreview_;
};

// Builds the lobby over the whole canvas: the stage card in the middle with the arrows beside it,
// clear of its border and of the screen's edges, the play button below, the window buttons under
// it (the settings' in the top left corner) and the continue popup over everything.
LobbyWindowBehavior& BuildLobbyWindow(engine::ui::RectTransform& canvas, const StagesDatabase& stages);

}  // namespace UI
}  // namespace Halcyon
