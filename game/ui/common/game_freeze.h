#pragma once
// GameFreeze: the windows that freeze the run (the level-up cards, the chest) hold the game still
// together. Hold sets the time scale to 0; Release lets the game run again (time scale 1) only
// when no other window still holds it, so a chest taken over a level-up's cards, or cards picked
// from under a chest, leave the game frozen for the one still open. Holders are handles: a
// window destroyed while holding counts no longer. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Halcyon::UI::GameFreeze {

void Hold(engine::Component& holder);
void Release(engine::Component& holder);
// Some live window holds the game still.
bool IsHeld();

}  // namespace Halcyon::UI::GameFreeze
