/*
 * Translates ability numbers into names and kinds. The name and number lookups scan one table,
 * while KindOf looks only at ranges, so it gives a kind even to a number the table does not list.
 */
#include "game/abilities/ability_type.h"

#include <string>

namespace Halcyon::Abilities {
namespace {

// Each number has to match the enumerator of that name in the header; an enumerator left out here
// loses its name and is not found by AbilityTypeOf.
constexpr engine::EnumName kNames[] = {
    {"ShootingStar", 0},      {"GuardianEye", 1},     {"LightningAmulet", 2}, {"RollingStone", 3},
    {"IceShard", 4},          {"MagicRune", 5},       {"Fireball", 6},        {"Boomerang", 7},
    {"FlyingDagger", 8},      {"SolarMagnifier", 9},  {"Magnet", 100},        {"MoveSpeed", 101},
    {"Damage", 102},          {"MaxHP", 103},         {"XP", 104},            {"Cooldown", 105},
    {"RestoreHP", 106},       {"DamageReduction", 107}, {"ProjectileSpeed", 108}, {"Size", 109},
    {"Duration", 110},        {"IncreasedGold", 111}, {"VoidStar", 200},      {"TimeGazer", 201},
    {"ThunderRing", 202},     {"MaceBall", 203},      {"SilverStakes", 204},  {"SpikyTrap", 205},
    {"Meteor", 206},          {"Recoiler", 207},      {"TwinDagger", 208},    {"LunarProjector", 209},
    {"WoodenWand", 1000},     {"SteelSword", 1001},   {"AncientScepter", 1100}, {"SacredBlade", 1101},
    {"HealEndgame", 2001},    {"GoldEndgame", 2002},
};

}  // namespace

std::span<const engine::EnumName> EnumNames(AbilityType) { return kNames; }

std::string NameOf(AbilityType type) {
    for (const engine::EnumName& n : kNames)
        if (n.value == static_cast<std::int32_t>(type)) return n.name;
    // A value cast from an unlisted number still prints: 42 gives "AbilityType 42".
    return "AbilityType " + std::to_string(static_cast<std::int32_t>(type));
}

std::optional<AbilityType> AbilityTypeOf(std::int32_t value) {
    for (const engine::EnumName& n : kNames)
        if (n.value == value) return static_cast<AbilityType>(value);
    return std::nullopt;
}

AbilityKind KindOf(AbilityType type) {
    auto value = static_cast<std::int32_t>(type);
    // The bounds are tested from the highest down, so the first match decides: 1101 fails 2000 and
    // passes 1100. Reversing the order would make every number from 100 up Passive.
    if (value >= 2000) return AbilityKind::Endgame;
    if (value >= 1100) return AbilityKind::WeaponEvolution;
    if (value >= 1000) return AbilityKind::Weapon;
    if (value >= 200) return AbilityKind::Evolution;
    if (value >= 100) return AbilityKind::Passive;
    return AbilityKind::Active;
}

std::string_view NameOf(AbilityKind kind) {
    constexpr std::string_view names[] = {"active", "passive", "evolution", "weapon", "weapon evolution", "endgame"};
    // Indexed by the enumerator's value, so the names must stay in the order of AbilityKind.
    return names[static_cast<int>(kind)];
}

}  // namespace Halcyon::Abilities
