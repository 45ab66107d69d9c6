/*
 * Changes the balance first and raises the event afterwards, so listeners receive the new value.
 */
#include "game/flow/currency_save.h"

#include <algorithm>

namespace Halcyon::Currency {

void CurrencySave::Deposit(int depositedAmount) {
    amount += depositedAmount;
    onGoldAmountChanged.Invoke(amount);
}

void CurrencySave::Withdraw(int withdrawnAmount) {
    // With 30 in the balance, withdrawing 50 leaves 0 and takes only 30.
    amount = std::max(0, amount - withdrawnAmount);
    onGoldAmountChanged.Invoke(amount);
}

bool CurrencySave::TryWithdraw(int withdrawnAmount) {
    if (amount < withdrawnAmount) return false;
    amount -= withdrawnAmount;
    onGoldAmountChanged.Invoke(amount);
    return true;
}

}  // namespace Halcyon::Currency
