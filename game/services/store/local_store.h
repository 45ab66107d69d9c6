#pragma once
// LocalStore: the desktop's stand-in for the platform's in-app purchase service, with the same
// flow as a real store. InitiatePurchase shows the store's confirmation dialog (storeConfirmButton,
// storeCancelButton); a confirmed dialog is processed for a short while of real time and then
// answers as `answer` says:
//   Approve  the order is written to the orders file beside the save (atomically) and handed to
//            the product's IAPButton (or an IAPListener); it stays pending until the game calls
//            ConfirmPendingPurchase, so an order whose crediting never happened (the process ended
//            in between) is handed over again when the product's button next registers
//   Cancel   the payment was called off; the button hears PurchaseFailure::UserCancelled
//   Fail     the payment failed; the button hears PurchaseFailure::PaymentDeclined
// Cancelling the dialog itself answers UserCancelled at once. Answers arrive on the main thread,
// handed over by DispatchAnswers() once per frame (the buttons call it).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/answer_queue.h"

namespace Purchasing {

class IAPButton;
class IAPListener;
class StoreDialogBehavior;

enum class StoreAnswer { Approve, Cancel, Fail };
// "approve", "cancel", "fail".
std::optional<StoreAnswer> ParseStoreAnswer(const std::string& text);

enum class PurchaseFailure { UserCancelled, PaymentDeclined, ExistingPurchasePending };

struct Order {
    std::string orderId;
    std::string productId;
};

struct LocalStoreSettings {
    StoreAnswer answer = StoreAnswer::Approve;  // = Approve
    double processingDelay = 1.0;               // = 1  seconds of real time between confirming and the answer
    double restoreDelay = 0.2;                  // = 0.2  seconds before a pending order reaches a new button
    std::filesystem::path dataDirectory;        // where the orders file lives
};

class LocalStore {
public:
    static constexpr const char* kOrdersFile = "store_orders.json";

    // Reads the pending orders; an unreadable orders file is set aside (logged) rather than
    // overwritten, so no confirmed order is silently lost.
    explicit LocalStore(LocalStoreSettings settings);

    // The installed store, or a default one over the persistent data directory.
    static LocalStore& Current();
    static void Install(std::unique_ptr<LocalStore> store);

    LocalStoreSettings& settings() { return settings_; }
    const std::vector<Order>& pendingOrders() const { return pending_; }
    bool dialogOpen() const;

    // Shows the dialog for the product; a second purchase while one is open is refused with
    // ExistingPurchasePending.
    // `image` is the product's sprite, shown in the dialog.
    void InitiatePurchase(IAPButton& button, const std::string& title, const std::string& price, const std::string& image);
    // The game has credited the order: it is forgotten. False (logged) when the orders file could
    // not be written; the order then stays pending and comes back at the next start.
    bool ConfirmPendingPurchase(const std::string& orderId);

    // Buttons and listeners register while enabled and are handed the pending orders they hear:
    // a button its product's, a listener those of products without an enabled button.
    void Register(IAPButton& button);
    void Unregister(IAPButton& button);
    void Register(IAPListener& listener);
    void Unregister(IAPListener& listener);

    // The dialog's buttons.
    void ConfirmDialog();
    void CancelDialog();

    void DispatchAnswers();

private:
    void Answer(const std::string& productId, StoreAnswer answer);
    void Deliver(const Order& order, double delay);
    void Fail(const std::string& productId, PurchaseFailure failure, double delay);
    IAPButton* ButtonFor(const std::string& productId) const;
    bool IsPending(const std::string& orderId) const;
    bool WriteOrders();
    void ReadOrders();

    LocalStoreSettings settings_;
    engine::AnswerQueue answers_;
    std::vector<Order> pending_;
    int nextOrderNumber_ = 1;
    std::vector<engine::Ref<IAPButton>> buttons_;
    std::vector<engine::Ref<IAPListener>> listeners_;
    engine::Ref<StoreDialogBehavior> dialog_;
    std::string dialogProduct_;
    uint64_t lastDispatchFrame_ = 0;
};

}  // namespace Purchasing
