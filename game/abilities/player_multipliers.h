#pragma once
// The player's stats as abilities read them: the live player's value, or the neutral 1 when no
// player is in the scene (development scenes, tests of one ability), so nothing an ability makes
// needs a player to work.

#include "game/world/player_behavior.h"

namespace Halcyon::Abilities::PlayerMultipliers {

inline float Size() {
    PlayerBehavior* player = PlayerBehavior::Player();
    return player ? player->SizeMultiplier() : 1;
}
inline float ProjectileSpeed() {
    PlayerBehavior* player = PlayerBehavior::Player();
    return player ? player->ProjectileSpeedMultiplier() : 1;
}
inline float Cooldown() {
    PlayerBehavior* player = PlayerBehavior::Player();
    return player ? player->CooldownMultiplier() : 1;
}
inline float Duration() {
    PlayerBehavior* player = PlayerBehavior::Player();
    return player ? player->DurationMultiplier() : 1;
}

}  // namespace Halcyon::Abilities::PlayerMultipliers
