#pragma once
// The reward occasions the game names when it asks the ad façade for a rewarded ad.

namespace RewardKeys {
inline constexpr const char* COIN_SHOP_KEY = "tundrafox_coinshop_";  // followed by the coin pack's id
inline constexpr const char* REVIVE = "revive";
inline constexpr const char* ABILITY_REROLL = "reroll";
inline constexpr const char* DOUBLE_REWARDS = "doublerewards";
}  // namespace RewardKeys
