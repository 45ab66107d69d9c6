#pragma once
// CurrencySave: one gold balance (the bank under "gold", the run's under "temp_gold"), with the
// change event every counter on screen follows.

#include "engine/core/event.h"
#include "game/foundation/save/i_save.h"

namespace Halcyon::Currency {

class CurrencySave : public Save::ISave {
public:
    int Amount() const { return amount; }

    // No upper limit and no check of the sign.
    void Deposit(int depositedAmount);
    // Never below 0.
    void Withdraw(int withdrawnAmount);
    // All or nothing: false, with no change and no event, when the balance is short.
    bool TryWithdraw(int withdrawnAmount);
    bool CanAfford(int requiredAmount) const { return amount >= requiredAmount; }

    engine::Event<int> onGoldAmountChanged;  // the new balance, after every change

    void Fields(engine::FieldVisitor& f) override { f.Field("amount", amount); }

    int amount = 0;
};

}  // namespace Halcyon::Currency
