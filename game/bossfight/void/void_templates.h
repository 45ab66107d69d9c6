#pragma once
// The void's templates: one per variant (its class's builder, registered by BossType in
// Catalogues::BossClasses()), each with its own black hole. The variants share the floating
// hooded shape and the fight and differ in look (the plain void violet; the strong one larger,
// deep blue under a crown of shards; the mutated one crimson with a third eye and tendrils) and
// in every setting of the fight and of its holes.
//
// A void is a root with the body, the trigger circle of an enemy and a heavy body; a "Visual"
// child carries the sprite, its animator (floating; charging: arms up, eyes and hands glowing;
// teleporting: folding into a slit and back, the jump at the fold) and the teleport event; a
// "Shadow" child and the teleport burst.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

enum class BossType : int32_t;

// The void of that variant onto `root` (Void, Void_Strong or Void_Mutated; any other type builds
// the plain void).
void BuildVoid(BossType type, engine::GameObject& root);

}  // namespace Halcyon::Bossfight
