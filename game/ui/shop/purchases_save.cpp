/*
 * Credits a store order, saves, and only then confirms it to the store, so a process that ends
 * partway leaves the order with the store to be handed over again.
 */
#include "game/ui/shop/purchases_save.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/services/store/local_store.h"

namespace Halcyon::UI {

bool PurchasesSave::IsCredited(const std::string& orderId) const {
    return std::find(creditedOrderIds.begin(), creditedOrderIds.end(), orderId) != creditedOrderIds.end();
}

void SettleOrder(const Purchasing::Order& order, const std::function<void()>& credit) {
    Save::SaveManager& saves = *Save::SaveManager::instance;
    auto purchases = saves.GetSave(Save::Keys::Purchases);
    if (!purchases->IsCredited(order.orderId)) {
        credit();
        // The id is added before the save, so the gold and the mark that it was given go into the
        // same write.
        purchases->creditedOrderIds.push_back(order.orderId);
        saves.Save(true);
    }
    // An order credited earlier skips to here and can be confirmed without a second payout.
    if (saves.IsDirty()) {
        engine::Log::Warning("Store order " + order.orderId + " is credited but not saved yet; it stays with the store");
        return;
    }
    // Once the store has forgotten the order it never comes back, so the id may go too.
    if (Purchasing::LocalStore::Current().ConfirmPendingPurchase(order.orderId))
        std::erase(purchases->creditedOrderIds, order.orderId);
}

}  // namespace Halcyon::UI
