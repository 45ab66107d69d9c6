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
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::UI {
namespace {

void PlayClick() {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
}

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
    PlayClick();
    save_->SetSelectedStageId(save_->SelectedStageId() + step);
}

void LobbyWindowBehavior::OnPlayButtonClicked() {
    save_->IsPlaying = true;
    save_->ResetStageData = true;
    save_->Time = 0;
    PlayClick();
    GameController::LoadStage();
}

}  // namespace Halcyon::UI
