#pragma once
// The player's template: a top-down trigger body (no gravity) for the contacts of enemies and
// their projectiles, the body's centre that abilities aim from, the revive burst, the glow laid
// under a defeated player, and the PlayerBehavior on the character catalogue. The scene that
// builds it wires what lives beside it: the stick, the health bar and the darkening backdrop.

namespace engine {
class GameObject;
}

namespace Halcyon {

inline constexpr const char* kPlayerTemplate = "Player";

namespace Content {

void BuildPlayer(engine::GameObject& root);

}  // namespace Content
}  // namespace Halcyon
