#pragma once
// The queen wasp's templates: one per variant (its class's builder, registered by BossType in
// Catalogues::BossClasses()), each with its honey mine. The plain queen (yellow and black) aims
// and dashes on a locked line and throws its mines at the player; the strong queen (larger, amber
// and dark red, a crown) and the mutated one (violet and toxic green, a second pair of wings and a
// barbed sting) dash through the player with rising speed and scatter their mines.
//
// A wasp is a root with the body, the trigger circle of an enemy and a light body; a "Visual"
// child carries the sprite, its animator (flying; dashing: wings back, sting forward; shooting:
// the abdomen curled forward, the "Shoot" event at the thrust) and the events; an "Aim Line" child
// (sliced, its pivot at its foot), a "Sting" child where mines leave, a "Shadow" and the shot puff.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

enum class BossType : int32_t;

void BuildQueenWasp(BossType type, engine::GameObject& root);

}  // namespace Halcyon::Bossfight
