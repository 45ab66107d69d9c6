#pragma once
// PurchasesSave: the store orders already credited (save key "Purchases"). The store hands an
// order over until the game confirms it; an order whose gold is already in the save but whose
// confirmation never reached the store (the process ended in between) comes back at the next
// start, and this list keeps it from being credited twice.

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/save/i_save.h"

namespace Purchasing {
struct Order;
}

namespace Halcyon::UI {

class PurchasesSave : public Save::ISave {
public:
    bool IsCredited(const std::string& orderId) const;

    void Fields(engine::FieldVisitor& f) override { f.Field("creditedOrderIds", creditedOrderIds); }

    std::vector<std::string> creditedOrderIds;
};

// Credits a confirmed order once: runs `credit` unless the order is already credited, writes the
// save at once, and confirms the order to the store only when that write succeeded (otherwise
// the order comes back, and the list decides). Needs a loaded save.
void SettleOrder(const Purchasing::Order& order, const std::function<void()>& credit);

}  // namespace Halcyon::UI
