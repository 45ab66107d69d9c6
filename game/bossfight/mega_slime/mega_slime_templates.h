#pragma once
// The mega slime's templates: one per variant (its class's builder, registered by BossType in
// Catalogues::BossClasses()) and the sword they all throw. The variants differ in look (the plain
// green slime with three swords on its back; the strong one larger, blue, helmeted, with four;
// the mutated one violet with growths and five) and in every setting of the fight, down to the
// kinds they summon.
//
// A mega slime is a root with the body, the trigger circle of an enemy and a heavy body; a
// "Visual" child carries the sprite, its animator (bouncing; charging: squashed down, the swords
// glowing, the tell, then the throw; summoning: mouth open) and the throw event; a "Shadow"
// child, one "Sword Point" child per sword on its back and the summoning slime drops.

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

enum class BossType : int32_t;

inline constexpr const char* kMegaSlimeSwordTemplate = "Mega Slime Sword";

// The mega slime of that variant onto `root` (MegaSlime, MegaSlime_Strong or MegaSlime_Mutated;
// any other type builds the plain one).
void BuildMegaSlime(BossType type, engine::GameObject& root);
engine::Prefab BuildMegaSlimeSwordTemplate();

}  // namespace Halcyon::Bossfight
