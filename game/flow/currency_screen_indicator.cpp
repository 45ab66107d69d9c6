#include "game/flow/currency_screen_indicator.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/flow/currencies.h"
#include "game/flow/currency_save.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Currency {

void CurrencyScreenIncicatorBehavior::OnEnable() {
    if (currency_ || !Save::SaveManager::instance) return;  // subscribed at the first enable only
    currency_ = Save::SaveManager::instance->GetSave<CurrencySave>(currencyID);
    if (!currency_) return;
    SetAmount(currency_->Amount());
    if (icon && CurrenciesManager::instance)
        icon->SetSprite(engine::Sprite::Find(CurrenciesManager::instance->GetIcon(currencyID)));
    goldChanged_ = currency_->onGoldAmountChanged.Subscribe([this](int amount) { SetAmount(amount); });
}

}  // namespace Halcyon::Currency
