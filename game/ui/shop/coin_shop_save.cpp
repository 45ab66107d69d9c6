/*
 * Works on a map that is built from the saved arrays at the first use and written back to them by
 * Flush. Reading an unknown key gives 0 without adding it, while counting or resetting adds it.
 */
#include "game/ui/shop/coin_shop_save.h"

namespace Halcyon::UI {

void CoinShopSave::Init() {
    // The map has to exist before the loop, because Count calls Init when it finds none and would
    // recurse without end.
    adsWatchedMap_.emplace();
    for (size_t i = 0; i < coinOptionKeys.size(); ++i) Count(coinOptionKeys[i]) = i < adsWatchedCounts.size() ? adsWatchedCounts[i] : 0;
}

int& CoinShopSave::Count(const std::string& key) {
    if (!adsWatchedMap_) Init();
    for (auto& [k, count] : *adsWatchedMap_)
        if (k == key) return count;
    return adsWatchedMap_->emplace_back(key, 0).second;
}

int CoinShopSave::GetAdsWatched(const std::string& key) {
    if (!adsWatchedMap_) Init();
    for (const auto& [k, count] : *adsWatchedMap_)
        if (k == key) return count;
    return 0;
}

void CoinShopSave::AddAdWatch(const std::string& key) { ++Count(key); }

void CoinShopSave::ResetAdWatch(const std::string& key) { Count(key) = 0; }

void CoinShopSave::Flush() {
    if (!adsWatchedMap_) Init();
    coinOptionKeys.clear();
    adsWatchedCounts.clear();
    for (const auto& [key, count] : *adsWatchedMap_) {
        coinOptionKeys.push_back(key);
        adsWatchedCounts.push_back(count);
    }
}

}  // namespace Halcyon::UI
