#pragma once
// CurrencyScreenIncicatorBehavior: the on-screen counter of one gold balance. It follows every
// change of the balance; two counters of one currency show the same record.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/ui/hud/scaling_label_behavior.h"

namespace Halcyon::Currency {

class CurrencySave;

class CurrencyScreenIncicatorBehavior : public UI::ScalingLabelBehavior {
public:
    std::string currencyID = "gold";  // authored: a currency of the catalogue

    CurrencySave* Currency() const { return currency_.get(); }

    void OnEnable() override;

private:
    std::shared_ptr<CurrencySave> currency_;
    engine::Subscription goldChanged_;
};

}  // namespace Halcyon::Currency
