#pragma once
// The save keys the game uses (each record type belongs to the part of the game that owns it),
// so tools can name the cells of a save file.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/foundation/save/string_hash.h"

namespace Halcyon::Save {

inline constexpr std::array<std::string_view, 9> kSaveKeys = {
    "gold", "temp_gold", "Stage", "Characters", "Abilities Save", "Upgrades Save", "CoinShop", "Audio", "Vibration",
};

// The key whose hash this is, if it is one of the game's.
constexpr std::optional<std::string_view> SaveKeyName(std::int32_t hash) {
    for (std::string_view key : kSaveKeys) {
        if (StringHash(key) == hash) return key;
    }
    return std::nullopt;
}

}  // namespace Halcyon::Save
