/*
 * Takes a purchase from dialog to credited order and keeps unconfirmed orders on disk between
 * runs. InitiatePurchase opens the dialog, ConfirmDialog queues the outcome, Answer saves an
 * approved order before Deliver hands it over, and ConfirmPendingPurchase removes it. Queued
 * closures look up buttons, listeners and pending orders again when they run, because these can
 * change after posting. Memory and file must agree, so a failed write undoes the change to
 * pending_.
 */
#include "game/services/store/local_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/files.h"
#include "game/services/platform_slot.h"
#include "game/services/store/iap_button.h"
#include "game/services/store/store_dialog.h"

namespace Purchasing {
namespace {

PlatformSlot<LocalStore>& Slot() {
    static PlatformSlot<LocalStore> slot;
    return slot;
}

}  // namespace

// The match is exact and case-sensitive; other text gives nullopt, leaving the caller to report
// it.
std::optional<StoreAnswer> ParseStoreAnswer(const std::string& text) {
    if (text == "approve") return StoreAnswer::Approve;
    if (text == "cancel") return StoreAnswer::Cancel;
    if (text == "fail") return StoreAnswer::Fail;
    return std::nullopt;
}

LocalStore::LocalStore(LocalStoreSettings settings) : settings_(std::move(settings)) { ReadOrders(); }

LocalStore& LocalStore::Current() {
    return Slot().Current([](const std::string& directory) {
        return std::make_unique<LocalStore>(LocalStoreSettings{.dataDirectory = directory});
    });
}

void LocalStore::Install(std::unique_ptr<LocalStore> store) { Slot().Install(std::move(store)); }

// A dialog already marked for destruction counts as closed, so a purchase started right after
// Close is not refused.
bool LocalStore::dialogOpen() const { return dialog_ && !dialog_->gameObject().isDestroying(); }

void LocalStore::ReadOrders() {
    const std::filesystem::path path = settings_.dataDirectory / kOrdersFile;
    try {
        auto bytes = engine::ReadWholeFile(path, 1 << 20);
        // No file means a first run: nothing is pending and numbering starts at 1.
        if (!bytes) return;
        auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
        nextOrderNumber_ = json.at("nextOrderNumber").get<int>();
        for (const auto& order : json.at("pending"))
            pending_.push_back({order.at("orderId").get<std::string>(), order.at("productId").get<std::string>()});
    } catch (const std::exception& e) {
        // Kept for a person to look at: writing over it would lose its confirmed orders for good.
        std::filesystem::path aside = path;
        aside += ".unreadable";
        std::error_code ignored;
        // The error_code overload keeps a failed rename from throwing out of the constructor.
        std::filesystem::rename(path, aside, ignored);
        engine::Log::Error(std::string("The store's orders file ") + path.string() + " cannot be read (" + e.what() +
                           "); it is kept as " + aside.string());
        // Drops orders read before the bad entry, but a number already read stays: with
        // nextOrderNumber 7 and a malformed order, the next id is still HAL-7.
        pending_.clear();
    }
}

// Rewrites the whole file from memory, so callers change pending_ first and must restore it when
// this returns false.
bool LocalStore::WriteOrders() {
    nlohmann::json pending = nlohmann::json::array();
    for (const Order& order : pending_) pending.push_back({{"orderId", order.orderId}, {"productId", order.productId}});
    const std::string text = nlohmann::json{{"nextOrderNumber", nextOrderNumber_}, {"pending", pending}}.dump(2);
    try {
        engine::WriteFileAtomically(settings_.dataDirectory / kOrdersFile,
                                    {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The store's orders cannot be written: ") + e.what());
        return false;
    }
}

// If several enabled buttons share a product, the one registered first gets the event.
IAPButton* LocalStore::ButtonFor(const std::string& productId) const {
    for (const auto& button : buttons_)
        if (button && button->productId == productId && button->isActiveAndEnabled()) return button.get();
    return nullptr;
}

void LocalStore::Register(IAPButton& button) {
    // Clears dead references and any earlier entry of this button, so registering again does not
    // list it twice.
    std::erase_if(buttons_, [&](const engine::Ref<IAPButton>& b) { return !b || b.get() == &button; });
    buttons_.emplace_back(button);
    for (const Order& order : pending_)
        if (order.productId == button.productId) Deliver(order, settings_.restoreDelay);
}

void LocalStore::Unregister(IAPButton& button) {
    std::erase_if(buttons_, [&](const engine::Ref<IAPButton>& b) { return !b || b.get() == &button; });
}

void LocalStore::Register(IAPListener& listener) {
    Unregister(listener);
    listeners_.emplace_back(listener);
    // A listener is offered each pending order, but Deliver still prefers an enabled button of the
    // product when the delay has passed.
    for (const Order& order : pending_) Deliver(order, settings_.restoreDelay);
}

void LocalStore::Unregister(IAPListener& listener) {
    std::erase_if(listeners_, [&](const engine::Ref<IAPListener>& l) { return !l || l.get() == &listener; });
}

void LocalStore::InitiatePurchase(IAPButton& button, const std::string& title, const std::string& price,
                                  const std::string& image) {
    // Only one product is remembered for the dialog, so a second purchase must not replace it. The
    // refusal is posted to the queue like other failures.
    if (dialogOpen()) return Fail(button.productId, PurchaseFailure::ExistingPurchasePending, 0);
    dialogProduct_ = button.productId;
    dialog_ = BuildStoreDialog(title, price, image);
}

void LocalStore::ConfirmDialog() {
    if (!dialogOpen()) return;
    // This also hides the buttons, which is what keeps a second confirmation from being posted
    // while the first is processed.
    dialog_->ShowProcessing();
    const std::string product = dialogProduct_;
    // Fixed at confirmation: settings() hands out a mutable reference, and a change made during
    // processing applies to later purchases only.
    const StoreAnswer answer = settings_.answer;
    answers_.Post(settings_.processingDelay, [this, product, answer] {
        if (dialog_) dialog_->Close();
        Answer(product, answer);
    });
}

void LocalStore::CancelDialog() {
    if (!dialogOpen()) return;
    dialog_->Close();
    Fail(dialogProduct_, PurchaseFailure::UserCancelled, 0);
}

void LocalStore::Answer(const std::string& productId, StoreAnswer answer) {
    switch (answer) {
    case StoreAnswer::Approve: {
        // With the counter at 5 the order becomes HAL-5 and the file stores 6. If the write fails,
        // the number is not given back, so ids may have gaps but do not repeat.
        Order order{"HAL-" + std::to_string(nextOrderNumber_++), productId};
        pending_.push_back(order);
        // The order exists once it is on the disk; a store that cannot keep it does not take the money.
        if (!WriteOrders()) {
            pending_.pop_back();
            return Fail(productId, PurchaseFailure::PaymentDeclined, 0);
        }
        engine::Log::Info("Store order " + order.orderId + " confirmed for " + productId);
        return Deliver(order, 0);
    }
    case StoreAnswer::Cancel: return Fail(productId, PurchaseFailure::UserCancelled, 0);
    case StoreAnswer::Fail: return Fail(productId, PurchaseFailure::PaymentDeclined, 0);
    }
}

bool LocalStore::IsPending(const std::string& orderId) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Order& o) { return o.orderId == orderId; });
}

void LocalStore::Deliver(const Order& order, double delay) {
    // The order is captured by value because the caller's reference may point into pending_, which
    // can change before the delay ends.
    answers_.Post(delay, [this, order] {
        // Answered or gone meanwhile: it waits for the product's next button or listener.
        if (!IsPending(order.orderId)) return;
        if (IAPButton* button = ButtonFor(order.productId)) return button->onPurchaseComplete.Invoke(order);
        // Listeners take turns until one has settled it (one that does not sell it leaves it).
        const std::vector<engine::Ref<IAPListener>> listeners = listeners_;
        for (const auto& listener : listeners) {
            if (!IsPending(order.orderId)) return;
            if (listener && listener->isActiveAndEnabled()) listener->onPurchaseComplete.Invoke(order);
        }
    });
}

void LocalStore::Fail(const std::string& productId, PurchaseFailure failure, double delay) {
    answers_.Post(delay, [this, productId, failure] {
        // With no enabled button for the product the failure is dropped; listeners have no failure
        // event.
        if (IAPButton* button = ButtonFor(productId)) button->onPurchaseFailed.Invoke(failure);
    });
}

bool LocalStore::ConfirmPendingPurchase(const std::string& orderId) {
    auto order = std::find_if(pending_.begin(), pending_.end(), [&](const Order& o) { return o.orderId == orderId; });
    // An unknown id counts as settled, so confirming the same order twice succeeds.
    if (order == pending_.end()) return true;
    // Copied before erasing, which invalidates the iterator. A failed write puts it back at the
    // end: [A, B] becomes [B, A] when confirming A fails.
    Order kept = *order;
    pending_.erase(order);
    if (WriteOrders()) return true;
    pending_.push_back(kept);
    return false;
}

void LocalStore::DispatchAnswers() {
    uint64_t frame = engine::Time::frameCount();
    if (frame == lastDispatchFrame_) return;
    // Recorded before delivering, so a handler that calls back in here during the same frame
    // returns at once instead of delivering recursively.
    lastDispatchFrame_ = frame;
    answers_.Deliver();
}

}  // namespace Purchasing
