#pragma once
// IAPButton: the store's ready-made purchase button, on the object of the button that buys a
// product. Set productId while it is disabled, then enable it; Purchase() runs the store's flow
// and onPurchaseComplete hears each confirmed order of the product (also one left over from an
// earlier run). The handler credits the order and then calls
// LocalStore::ConfirmPendingPurchase, or the order comes back.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/services/store/local_store.h"

namespace Purchasing {

class IAPButton : public engine::Behaviour {
public:
    std::string productId;

    engine::Event<const Order&> onPurchaseComplete;
    engine::Event<PurchaseFailure> onPurchaseFailed;

    // What the store's dialog shows: the product's title, price and sprite.
    void Purchase(const std::string& title, const std::string& price, const std::string& image);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// IAPListener: hears the confirmed orders whose product has no enabled IAPButton, such as the
// orders of an earlier run settled at start while the shop's buttons are hidden. Listeners take
// turns on an order until one has confirmed it.
class IAPListener : public engine::Behaviour {
public:
    engine::Event<const Order&> onPurchaseComplete;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Purchasing
