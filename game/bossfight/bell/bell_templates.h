#pragma once
// The bell's templates: one per variant (its class's builder, registered by BossType in
// Catalogues::BossClasses()) and the shots they fire. The plain bell rings the first version of
// the fight; the strong one (larger, steel under a crown) and the mutated one (toxic green, bone
// spikes, a third eye) ring the second, the mutated bell's orbs also bringing enemies. Every
// setting of the fight differs between the three.
//
// A bell is a root with the body, the trigger circle of an enemy and a heavy walking body; a
// "Visual" child carries the sprite and its animator (hopping; charging: ringing, glowing red,
// the tell before every attack), a "Shadow" child, the orbs' anchors ("Orb 0", ...) around it
// and a ring of sparks that plays while it charges.

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

enum class BossType : int32_t;

// The bell of that variant onto `root` (Bell, Bell_Strong or Bell_Mutated; any other type builds
// the plain bell).
void BuildBell(BossType type, engine::GameObject& root);

}  // namespace Halcyon::Bossfight
