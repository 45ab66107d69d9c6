/*
 * Loads the list of coin packs from design data and checks it field by field, building the JSON
 * path of each entry for the messages. Load runs Validate straight after reading; CheckReferences
 * is a separate call because it needs the sprite names handed in. ProductId and FormatDollars
 * derive the store id and the price text from the fields.
 */
#include "game/ui/shop/coin_shop_data.h"

#include <algorithm>
#include <cctype>

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "game/services/ads/reward_keys.h"
#include "game/ui/number_text.h"

namespace Halcyon::UI {
namespace {
constexpr const char* kFile = "data/coin_shop.json";
std::string EntryPath(size_t i) { return "coinShopData[" + std::to_string(i) + "]"; }

bool IsProductIdPart(const std::string& id) {
    // Taking unsigned char matters: isalnum is undefined for most negative values, which a plain
    // char can hold for non-ASCII bytes.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

std::string CoinShopData::ProductId() const { return RewardKeys::COIN_SHOP_KEY + id; }

void CoinShopDatabase::Load() {
    engine::LoadDesignData("coin_shop.json", *this);
    Validate();
}

void CoinShopDatabase::Validate() const {
    engine::DesignChecks check(kFile);
    if (coinShopData.empty()) check.Fail("coinShopData", "at least one coin pack");
    for (size_t i = 0; i < coinShopData.size(); ++i) {
        const CoinShopData& pack = coinShopData[i];
        const std::string path = EntryPath(i);
        if (!IsProductIdPart(pack.id)) check.Fail(path + ".id", "letters, digits and '_' only, not empty");
        check.Unique(pack.id, path + ".id");
        check.AtLeast(pack.rewardAmount, 1, path + ".rewardAmount");
        check.Between(pack.moneyCost, 0.01, 999.99, path + ".moneyCost");
        check.Between(pack.adCost, 1, 100, path + ".adCost");
    }
}

void CoinShopDatabase::CheckReferences(const engine::NameReference& sprites) const {
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < coinShopData.size(); ++i) check.Refers(sprites, coinShopData[i].icon, EntryPath(i) + ".icon");
}

std::string FormatDollars(float amount) { return "$" + NumberText(amount, 2); }

}  // namespace Halcyon::UI
