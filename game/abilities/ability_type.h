#pragma once
// AbilityType: every ability of the game, as the catalogue, the run's save record, evolution
// requirements and the interface name it (design data may give the name or the number). The
// numbers group the kinds: active 0-9, passive 100-111, evolutions of actives 200-209, weapons
// 1000-1001, their evolutions 1100-1101, endgame 2001-2002.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/serialization/record_text.h"

namespace Halcyon::Abilities {

enum class AbilityType : std::int32_t {
    ShootingStar = 0,
    GuardianEye = 1,
    LightningAmulet = 2,
    RollingStone = 3,
    IceShard = 4,
    MagicRune = 5,
    Fireball = 6,
    Boomerang = 7,
    FlyingDagger = 8,
    SolarMagnifier = 9,
    Magnet = 100,
    MoveSpeed = 101,
    Damage = 102,
    MaxHP = 103,
    XP = 104,
    Cooldown = 105,
    RestoreHP = 106,
    DamageReduction = 107,
    ProjectileSpeed = 108,
    Size = 109,
    Duration = 110,
    IncreasedGold = 111,
    VoidStar = 200,
    TimeGazer = 201,
    ThunderRing = 202,
    MaceBall = 203,
    SilverStakes = 204,
    SpikyTrap = 205,
    Meteor = 206,
    Recoiler = 207,
    TwinDagger = 208,
    LunarProjector = 209,
    WoodenWand = 1000,
    SteelSword = 1001,
    AncientScepter = 1100,
    SacredBlade = 1101,
    HealEndgame = 2001,
    GoldEndgame = 2002,
};

std::span<const engine::EnumName> EnumNames(AbilityType);
// The design's name ("WoodenWand"); "AbilityType N" for a number that names none.
std::string NameOf(AbilityType type);
// The type of that number, if the game has one (saves and presets store numbers).
std::optional<AbilityType> AbilityTypeOf(std::int32_t value);

// The kind the number belongs to; a record's flags are checked against it when the catalogue loads.
enum class AbilityKind { Active, Passive, Evolution, Weapon, WeaponEvolution, Endgame };
AbilityKind KindOf(AbilityType type);
std::string_view NameOf(AbilityKind kind);

}  // namespace Halcyon::Abilities
