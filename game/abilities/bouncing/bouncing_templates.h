#pragma once
// The templates of what bounces inside the view, registered with the game's templates:
//   "Ice Shard"      a pale blue crystal pointing along its flight, a box trigger along it, a frosty
//                    trail and a puff of ice at every enemy it cuts
//   "Silver Stake"   the same body in bright silver with a violet gleam, a little longer
//   "Rolling Stone"  a round grey stone rolling on its own child, a circle trigger, grit at hits
//   "Mace Ball"      an iron ball with spikes, heavier and wider
// Every body is kinematic on the player-projectile layer and never falls.

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kIceShardTemplate = "Ice Shard";
inline constexpr const char* kSilverStakeTemplate = "Silver Stake";
inline constexpr const char* kRollingStoneTemplate = "Rolling Stone";
inline constexpr const char* kMaceBallTemplate = "Mace Ball";

void RegisterBouncingTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
