#pragma once
// CoinShopSave: the rewarded ads watched towards each coin pack's next grant (save key
// "CoinShop"), kept as two parallel arrays and worked on as a map.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/save/i_save.h"

namespace Halcyon::UI {

class CoinShopSave : public Save::ISave {
public:
    // Builds the map from the arrays: a missing count reads 0, a repeated key keeps its last.
    void Init();
    int GetAdsWatched(const std::string& key);
    void AddAdWatch(const std::string& key);
    void ResetAdWatch(const std::string& key);

    void Flush() override;
    void Fields(engine::FieldVisitor& f) override {
        f.Field("coinOptionKeys", coinOptionKeys);
        f.Field("adsWatchedCounts", adsWatchedCounts);
    }

    std::vector<std::string> coinOptionKeys;
    std::vector<int> adsWatchedCounts;

private:
    int& Count(const std::string& key);
    // In first-seen order, so the arrays keep their order across saves; a handful of packs.
    std::optional<std::vector<std::pair<std::string, int>>> adsWatchedMap_;
};

}  // namespace Halcyon::UI
