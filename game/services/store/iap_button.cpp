/*
 * Ties buttons and listeners to the current store while they are enabled, and lets their frame
 * updates drive the store's answer queue.
 */
#include "game/services/store/iap_button.h"

namespace Purchasing {

void IAPButton::Purchase(const std::string& title, const std::string& price, const std::string& image) {
    LocalStore::Current().InitiatePurchase(*this, title, price, image);
}

void IAPButton::OnEnable() {
    // Without a product id no order could be matched, so the button is not registered.
    if (!productId.empty()) LocalStore::Current().Register(*this);
}

void IAPButton::OnDisable() { LocalStore::Current().Unregister(*this); }

void IAPButton::Update() { LocalStore::Current().DispatchAnswers(); }

void IAPListener::OnEnable() { LocalStore::Current().Register(*this); }

void IAPListener::OnDisable() { LocalStore::Current().Unregister(*this); }

void IAPListener::Update() { LocalStore::Current().DispatchAnswers(); }

}  // namespace Purchasing
