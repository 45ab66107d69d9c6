#pragma once
// The one builder of character visuals: every row of the character catalogue becomes a template
// of the same shape, a root carrying the CharacterBehavior (whose scale faces it left or right),
// a drop shadow and the animated body. The body's animator runs the contract the player drives:
// "Idle" and "Walk" by the float "Speed", "Defeat" by its trigger, "Revive" by its trigger and
// back to "Idle" when its pop has played.

#include "engine/core/prefab.h"

namespace Halcyon {
class CharacterData;
}

namespace Halcyon::Content {

// The template of the row's visual; its sprites are looked up when it is instantiated.
engine::Prefab CharacterVisual(const CharacterData& data);

}  // namespace Halcyon::Content
