#include "game/ui/upgrades/upgrade_item_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/currency_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/upgrades/upgrades_manager.h"

namespace Halcyon::Upgrades {

void UpgradeItemBehavior::Awake() {
    // The kit's button has played the click by the time the level is bought.
    if (upgradeButton) click_ = upgradeButton->onClick.Subscribe([this] { Upgrade(); });
}

void UpgradeItemBehavior::Init(const UpgradeData& data, int levelId) {
    if (!gold_) {
        gold_ = Save::SaveManager::instance->GetSave(Save::Keys::Gold);
        goldChanged_ = gold_->onGoldAmountChanged.Subscribe([this](int) { RedrawButton(); });
    }
    data_ = &data;
    upgradeLevelId_ = levelId;
    Redraw();
}

void UpgradeItemBehavior::Redraw() {
    if (!data_) return;
    if (levelLabel)
        levelLabel->SetText(upgradeLevelId_ < data_->LevelsCount() - 1 ? "LEVEL " + std::to_string(upgradeLevelId_ + 1)
                                                                       : "Max Level");
    if (titleLabel) titleLabel->SetText(data_->Title());
    if (iconImage) iconImage->SetSprite(engine::Sprite::Find(data_->Icon()));
    RedrawButton();
}

void UpgradeItemBehavior::RedrawButton() {
    if (!data_) return;
    bool onOffer = upgradeLevelId_ < data_->LevelsCount();
    bool affordable = onOffer && gold_ && gold_->CanAfford(data_->GetLevel(upgradeLevelId_).Cost());
    if (costLabel) {
        costLabel->gameObject().SetActive(onOffer);
        if (onOffer) costLabel->SetAmount(data_->GetLevel(upgradeLevelId_).Cost());
    }
    if (upgradedLabel) upgradedLabel->SetActive(!onOffer);
    if (upgradeButton) {
        upgradeButton->SetInteractable(affordable);
        if (auto* look = upgradeButton->gameObject().GetComponent<engine::ui::Image>())
            look->SetSprite(affordable ? enabledButtonSprite : disabledButtonSprite);
    }
}

void UpgradeItemBehavior::Upgrade() {
    // The button is greyed out when the level is out of reach; a press that slips through (a
    // script, a second finger in the same frame) buys nothing.
    if (!data_ || !gold_ || upgradeLevelId_ >= data_->LevelsCount()) return;
    int cost = data_->GetLevel(upgradeLevelId_).Cost();
    if (!gold_->CanAfford(cost)) return;
    if (UpgradesManager::instance) UpgradesManager::instance->IncrementUpgradeLevel(data_->Type());
    ++upgradeLevelId_;
    gold_->Withdraw(cost);  // raises the change, which redraws every row's button
    Redraw();
}

}  // namespace Halcyon::Upgrades
