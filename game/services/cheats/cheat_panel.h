#pragma once
// The cheat panel of a development run, on a canvas of its own over the scene being built: a
// "DEV" button on the left, under the frame rate, the lobby's settings button and the run's
// counters, shows and hides the fields of the cheats (cheats.h) and, in a run, the switch of the
// player's collider.

namespace engine {
class Collider2D;
}

namespace Cheats {

// The panel for the scene being built; `playerCollider` is the run's player's, null in a scene
// without a player (the main menu), which then has no invincibility switch.
void BuildCheatPanel(engine::Collider2D* playerCollider);

}  // namespace Cheats
