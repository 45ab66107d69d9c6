#pragma once
// EnemyType: the enemy kinds, as design data stores them (by name or by number). The numbers
// are the design's; 6 and 7 are not assigned.

#include <cstdint>
#include <span>

#include "engine/serialization/record_text.h"

namespace Halcyon::Enemy {

enum class EnemyType : std::int32_t {
    Pumpkin = 0,
    Bat = 1,
    Slime = 2,
    Vampire = 3,
    Plant = 4,
    Jellyfish = 5,
    Bug = 8,
    Wasp = 9,
    Hand = 10,
    Eye = 11,
    FireSlime = 12,
    PurpleJellyfish = 13,
    StagBeetle = 14,
    Shade = 15,
    ShadeJellyfish = 16,
    ShadeBat = 17,
    ShadeVampire = 18,
    Mutated_Pumpkin = 19,
    Mutated_Bat = 20,
    Mutated_Slime = 21,
    Mutated_Vampire = 22,
    Mutated_Plant = 23,
    Mutated_Jellyfish = 24,
    Mutated_Bug = 25,
    Mutated_Wasp = 26,
    Mutated_Hand = 27,
    Mutated_Eye = 28,
    Mutated_FireSlime = 29,
    Mutated_PurpleJellyfish = 30,
    Mutated_StagBeetle = 31,
    Mutated_Shade = 32,
    Mutated_ShadeJellyfish = 33,
    Mutated_ShadeBat = 34,
    Mutated_ShadeVampire = 35,
    DarkenedJellyfish = 36,
    Special_Jellyfish = 37,
    Special_Slime = 38,
    Special_Shade = 39,
};

std::span<const engine::EnumName> EnumNames(EnemyType);
// The design's name ("Mutated_Bat").
const char* NameOf(EnemyType type);

}  // namespace Halcyon::Enemy
