/*
 * Checks the balance arithmetic of a currency save, the change events that go with it and its
 * stored text.
 */
#include "game/flow/currency_save.h"

#include <gtest/gtest.h>

#include <vector>

namespace Halcyon::Currency {
namespace {

// Records the events of one save. The start amount is set before subscribing, so it cannot show up
// as an event. The callback holds this, so a Watched must stay where it was built.
struct Watched {
    CurrencySave save;
    std::vector<int> events;
    engine::Subscription recording;
    Watched(int start) {
        save.amount = start;
        recording = save.onGoldAmountChanged.Subscribe([this](int v) { events.push_back(v); });
    }
};

TEST(CurrencySaveTest, OperationsAndTheirEvents) {
    Watched w(100);
    w.save.Deposit(50);
    EXPECT_EQ(w.save.Amount(), 150);
    w.save.Withdraw(500);  // more than the balance: floors at 0 and still tells
    EXPECT_EQ(w.save.Amount(), 0);
    EXPECT_EQ(w.events, (std::vector<int>{150, 0}));

    Watched t(30);
    // 31 against 30 is refused whole, not floored at 0 as Withdraw does.
    EXPECT_FALSE(t.save.TryWithdraw(31));
    EXPECT_TRUE(t.events.empty()) << "a refused withdrawal raises nothing";
    EXPECT_TRUE(t.save.CanAfford(30));
    EXPECT_FALSE(t.save.CanAfford(31));
    EXPECT_TRUE(t.save.TryWithdraw(30));
    EXPECT_EQ(t.save.Amount(), 0);
    EXPECT_EQ(t.events, (std::vector<int>{0}));
}

TEST(CurrencySaveTest, TextHoldsOnlyTheAmount) {
    CurrencySave save;
    save.amount = 150;
    EXPECT_EQ(engine::ToRecordText(save), R"({"amount":150})");
}

}  // namespace
}  // namespace Halcyon::Currency
