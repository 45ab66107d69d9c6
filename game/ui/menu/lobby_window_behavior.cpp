#include "game/ui/menu/lobby_window_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_data.h"
#include "game/flow/stage_save.h"
#include "game/ui/ui_kit.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::UI {
namespace {

void ShowObject(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

}  // namespace

void LobbyWindowBehavior::Awake() {
    if (playButton) clicks_.push_back(playButton->onClick.Subscribe([this] { OnPlayButtonClicked(); }));
    if (leftButton) clicks_.push_back(leftButton->onClick.Subscribe([this] { SelectNeighbour(-1); }));
    if (rightButton) clicks_.push_back(rightButton->onClick.Subscribe([this] { SelectNeighbour(+1); }));
}

void LobbyWindowBehavior::Start() {
    save_ = Save::SaveManager::instance->GetSave(Save::Keys::Stage);
    selectionChanged_ = save_->onSelectedStageChanged.Subscribe([this](int id) { InitStage(id); });
    save_->SetSelectedStageId(save_->SelectedStageId());  // draws the panel through the event
}

void LobbyWindowBehavior::InitStage(int stageId) {
    if (!stagesDatabase || !save_) return;
    const StageData& stage = stagesDatabase->GetStage(stageId);
    if (stageLabel) stageLabel->SetText(stage.DisplayName());
    if (stageNumberLabel) stageNumberLabel->SetText("Stage " + std::to_string(stageId + 1));

    // The preview goes at once, not at the end of the frame, so two never show together.
    if (engine::GameObject* old = stagePreview_.get()) {
        engine::Object::Destroy(old);
        old->SetActive(false);
    }
    if (engine::Transform* parent = stageParent.get()) {
        engine::ActivationBatch batch;
        engine::ui::RectTransform& preview = engine::ui::CreateUiObject(stage.StagePreview(), parent->gameObject().GetComponent<engine::ui::RectTransform>());
        preview.SetAnchors({0, 0}, {1, 1});
        preview.SetSizeDelta({0, 0});
        auto& image = preview.gameObject().AddComponent<engine::ui::Image>();
        image.SetSprite(engine::Sprite::Find(stage.StagePreview()));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        preview.transform().SetAsFirstSibling();
        stagePreview_ = &preview.gameObject();
    }

    bool locked = save_->MaxReachedStageId() < save_->SelectedStageId();
    ShowObject(lockImage.get(), locked);
    if (playButton) {
        playButton->SetInteractable(!locked);
        if (auto* look = playButton->gameObject().GetComponent<engine::ui::Image>())
            look->SetSprite(locked ? playButtonDisabledSprite : playButtonEnabledSprite);
    }
    ShowObject(leftButton.get(), !save_->IsFirstStageSelected());
    ShowObject(rightButton.get(), stagesDatabase->StagesCount() != save_->SelectedStageId() + 1);
}

void LobbyWindowBehavior::SelectNeighbour(int step) {
    save_->SetSelectedStageId(save_->SelectedStageId() + step);
}

void LobbyWindowBehavior::OnPlayButtonClicked() {
    save_->IsPlaying = true;
    save_->ResetStageData = true;
    save_->Time = 0;
    GameController::LoadStage();
}

LobbyWindowBehavior& BuildLobbyWindow(engine::ui::RectTransform& canvas, const StagesDatabase& stages) {
    // Reference pixels of the 1080-wide canvas: a 700-wide card leaves 190 on each side for an
    // arrow of 140 with 20 to the card and 30 to the screen's edge.
    constexpr float kCardWidth = 700, kArrowSize = 140, kArrowGap = 20;
    constexpr float kArrowX = kCardWidth / 2 + kArrowGap + kArrowSize / 2;

    engine::ui::RectTransform& lobby = FullRect("lobbyWindow", canvas);
    auto& window = lobby.gameObject().AddComponent<LobbyWindowBehavior>();
    window.stagesDatabase = &stages;

    engine::ui::RectTransform& panel = Rect("stagePanel", lobby, {0, 60}, {kCardWidth, 1000});
    AddImage(panel, "panel");
    engine::ui::RectTransform& glow = Rect("glow", panel, {0, 150}, {620, 620});
    AddImage(glow, "soft_glow", engine::Color{1, 0.85f, 0.55f, 0.35f}).SetRaycastTarget(false);
    engine::ui::RectTransform& stageParent = Rect("stageParent", panel, {0, 150}, {540, 540});
    engine::ui::RectTransform& lock = Rect("lockImage", panel, {0, 150}, {170, 190});
    window.lockImage = &AddImage(lock, "lock");
    window.stageParent = &stageParent.transform();
    window.stageLabel = &Label("stageLabel", panel, "", 56, {0, -230}, {kCardWidth - 40, 100}, engine::Color::white());
    window.stageLabel->SetWrapping(false);
    window.stageLabel->SetOutline(5, Palette::kInk);
    window.stageNumberLabel = &Label("stageNumberLabel", panel, "", 46, {0, -320}, {kCardWidth - 60, 70}, Palette::kMist);

    window.leftButton = &TextButton("leftButton", lobby, "", {-kArrowX, 260}, {kArrowSize, kArrowSize}, {}, "arrow");
    window.leftButton->transform().SetLocalScale({-1, 1, 1});
    window.rightButton = &TextButton("rightButton", lobby, "", {kArrowX, 260}, {kArrowSize, kArrowSize}, {}, "arrow");
    window.playButton = &TextButton("playButton", lobby, "PLAY", {0, -640}, {600, 210});
    window.playButtonEnabledSprite = engine::Sprite::Find("button");
    window.playButtonDisabledSprite = engine::Sprite::Find("button_disabled");
    return window;
}

}  // namespace Halcyon::UI
