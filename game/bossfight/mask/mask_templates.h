#pragma once
// The mask's templates: one per variant (its class's builder, registered by BossType in
// Catalogues::BossClasses()), its hand and its two kinds of shot. The variants differ in look
// (the plain ivory mask; the strong one larger, gilded, with horns, sweeping hands across the
// arena; the mutated one cracked and violet with a third eye) and in every setting of the fight;
// the strong and mutated masks fire the bouncing shot.
//
// A mask is a root with the body, the trigger circle of an enemy and a heavy body; a "Visual"
// child carries the sprite, its animator (floating; charging: the eyes flare, the tell, then the
// mouth bursts, the ring) and the wave events; a "Shadow" child and the charge sparks.

#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

enum class BossType : int32_t;

inline constexpr const char* kMaskHandTemplate = "Mask Hand";
inline constexpr const char* kMaskProjectileTemplate = "Mask Projectile";
inline constexpr const char* kMaskBouncingProjectileTemplate = "Mask Bouncing Projectile";

// The mask of that variant onto `root` (Mask, Mask_Strong or Mask_Mutated; any other type builds
// the plain mask).
void BuildMask(BossType type, engine::GameObject& root);
engine::Prefab BuildMaskHandTemplate();
engine::Prefab BuildMaskProjectileTemplate(bool bouncing);

}  // namespace Halcyon::Bossfight
