/*
 * Ties a label to one saved balance when it is enabled. It turns the id into a save key, takes the
 * record, shows the amount and icon, and lets the record's event drive the number from then on. If
 * there is no save manager or no key, currency_ stays null and the next enable tries again.
 */
#include "game/flow/currency_screen_indicator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/flow/currencies.h"
#include "game/flow/currency_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Currency {

void CurrencyScreenIncicatorBehavior::OnEnable() {
    if (currency_ || !Save::SaveManager::instance) return;  // subscribed at the first enable only
    auto key = Save::Keys::CurrencyKey(currencyID);
    if (!key) {
        engine::Log::Error("Currency indicator '" + gameObject().name() + "': currencyID '" + currencyID +
                           "' is not a currency of the save (\"gold\" or \"temp_gold\")");
        return;
    }
    currency_ = Save::SaveManager::instance->GetSave(*key);
    // Needed once by hand, since the event reports only later changes.
    SetAmount(currency_->Amount());
    if (icon && CurrenciesManager::instance)
        icon->SetSprite(engine::Sprite::Find(CurrenciesManager::instance->GetIcon(currencyID)));
    goldChanged_ = currency_->onGoldAmountChanged.Subscribe([this](int amount) { SetAmount(amount); });
}

}  // namespace Halcyon::Currency
