#pragma once
// The coin packs the shop sells, in display order. A pack is bought in the store as the product
// "tundrafox_coinshop_" + its id, or earned by watching adCost rewarded ads.

#include <string>
#include <vector>

#include "engine/serialization/record_text.h"

namespace engine {
struct NameReference;
}

namespace Halcyon::UI {

struct CoinShopData {
    const std::string& Name() const { return name; }
    const std::string& ID() const { return id; }
    int RewardAmount() const { return rewardAmount; }
    float MoneyCost() const { return moneyCost; }
    int AdCost() const { return adCost; }
    const std::string& Icon() const { return icon; }
    // The store's product of this pack.
    std::string ProductId() const;

    void Fields(engine::FieldVisitor& f) {
        f.Field("name", name);
        f.Field("id", id);
        f.Field("rewardAmount", rewardAmount);
        f.Field("moneyCost", moneyCost);
        f.Field("adCost", adCost);
        f.Field("icon", icon);
    }

    std::string name;
    std::string id;
    int rewardAmount = 0;  // gold
    float moneyCost = 0;   // dollars
    int adCost = 1;        // rewarded ads per grant
    std::string icon;      // sprite
};

class CoinShopDatabase {
public:
    int CoinShopDataCount() const { return int(coinShopData.size()); }
    const CoinShopData& GetCoinShopData(int index) const { return coinShopData[size_t(index)]; }

    // Reads data/coin_shop.json and checks it; throws engine::DesignDataError naming the file
    // and JSON path.
    void Load();
    // At least one pack; ids unique and made of letters, digits and '_' (they end up in product
    // ids); a reward of at least 1 gold, a price of 0.01 to 999.99 dollars, 1 to 100 ads.
    void Validate() const;
    void CheckReferences(const engine::NameReference& sprites) const;

    void Fields(engine::FieldVisitor& f) { f.Field("coinShopData", coinShopData); }

    std::vector<CoinShopData> coinShopData;
};

// "$0.99", "$5": the price in dollars without trailing zeros.
std::string FormatDollars(float amount);

}  // namespace Halcyon::UI
