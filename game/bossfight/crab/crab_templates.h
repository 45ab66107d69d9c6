#pragma once
// The crab's templates: one per variant (its class's builder, registered by BossType in
// Catalogues::BossClasses()) and the earth spike they all stand. The variants share the
// silhouette and the fight and differ in look (palette, size, the strong one's armour and horns,
// the mutated one's bone spikes and growths) and in every setting of the fight.
//
// A crab is a root with the body, the trigger circle of an enemy and a heavy walking body; a
// "Visual" child carries the sprite, its animator (walking, charging: claws raised then slammed,
// digging in, burrowed: a moving mound with the eyes out, coming up) and the claw events; a
// "Shadow" child, a "Spike Start" child at the claws' height, and the three dust effects.

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

enum class BossType : int32_t;

inline constexpr const char* kEarthSpikeTemplate = "Earth Spike";

// The crab of that variant onto `root` (Crab, Crab_Strong or Crab_Mutated; any other type builds
// the plain crab).
void BuildCrab(BossType type, engine::GameObject& root);
engine::Prefab BuildEarthSpikeTemplate();

}  // namespace Halcyon::Bossfight
