#pragma once
// DropType: the kinds of pickup, as design data stores them. The four gems come first
// (0 to 3); the spawner's drop roll treats them apart.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/serialization/record_text.h"

namespace Halcyon::Drop {

enum class DropType : std::int32_t {
    SmallGem = 0,
    MediumGem = 1,
    BigGem = 2,
    LargeGem = 3,
    Magnet = 10,
    Bomb = 20,
    Food = 30,
    Coin = 40,
    Chest = 100,
};

std::span<const engine::EnumName> EnumNames(DropType);
// The kind's name as design data spells it ("SmallGem"); empty for a value that is no kind.
std::string_view NameOf(DropType type);

}  // namespace Halcyon::Drop
