/*
 * One table links pickup kinds to their names, and a kind left out of it would get an empty name.
 */
#include "game/flow/drop_type.h"

namespace Halcyon::Drop {
namespace {
constexpr engine::EnumName kNames[] = {{"SmallGem", 0}, {"MediumGem", 1}, {"BigGem", 2}, {"LargeGem", 3}, {"Magnet", 10},
                                       {"Bomb", 20},    {"Food", 30},      {"Coin", 40},   {"Chest", 100}};
}

std::span<const engine::EnumName> EnumNames(DropType) { return kNames; }

std::string_view NameOf(DropType type) {
    // Searched by value because the numbers have gaps: Magnet is 10 but sits at index 4.
    for (const engine::EnumName& kind : kNames)
        if (kind.value == static_cast<std::int32_t>(type)) return kind.name;
    return {};
}

}  // namespace Halcyon::Drop
