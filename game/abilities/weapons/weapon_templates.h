#pragma once
// The templates of what the weapons put on the field, registered with the game's templates:
//   "Scepter Bolt"        the scepter's heavier violet-gold bolt (the wand fires the "Player Bolt")
//   "Sword Slash"         a steel crescent swept around the player; its hit area a disc reaching
//                         ahead of the player's centre, along +x before the weapon turns it
//   "Sacred Blade Slash"  the same cut in white gold, a little wider
//   "Sacred Blade Wave"   a golden crescent that flies on through enemies, shedding sparks

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kScepterBoltTemplate = "Scepter Bolt";
inline constexpr const char* kSwordSlashTemplate = "Sword Slash";
inline constexpr const char* kSacredBladeSlashTemplate = "Sacred Blade Slash";
inline constexpr const char* kSacredBladeWaveTemplate = "Sacred Blade Wave";

// The hit area of a slash at scale 1, in its own frame: a disc ahead of the centre along +x.
inline constexpr float kSlashReach = 0.9f;  // the disc's radius
inline constexpr float kSlashAhead = 0.45f;  // its centre's distance ahead

void RegisterWeaponTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
