#pragma once
// The templates of the mines, registered with the game's templates:
//   "Rune Mine"   a glowing violet rune circle on the ground that pulses while armed; its blast a
//                 spray of violet sparks and a disc the size of its reach
//   "Spiky Trap"  an iron plate ringed with spikes, its blast a burst of grit and orange sparks
//   "Trap Spike"  a steel spike shot straight out of a spiky trap's blast: fast, short-lived,
//                 piercing, ended by leaving the view
// The mines' triggers are on the player-projectile layer (kinematic) and start switched off.

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kRuneMineTemplate = "Rune Mine";
inline constexpr const char* kSpikyTrapTemplate = "Spiky Trap";
inline constexpr const char* kTrapSpikeTemplate = "Trap Spike";

void RegisterTrapsTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
