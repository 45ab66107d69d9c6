#pragma once
// "Player Bolt": the straight magic bolt of the player's ranged attacks. A small trigger on the
// player-projectile layer moved by placement (a kinematic body that never falls), a trail, and
// the bolt's look on a child turned along the flight; the look is the sprite whose leaving the
// view ends the shot. Other bolts (the scepter's) are the same body with their own look.

#include <string>

#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"

namespace Halcyon::Abilities {

inline constexpr const char* kPlayerBoltTemplate = "Player Bolt";

struct BoltLook {
    std::string templateName;
    std::string sprite;          // points up; the game turns it along the flight
    float radius;                // world units of the trigger: the bright core, not the halo
    float trailWidth;            // world units at the bolt
    engine::Color trailHead, trailTail;
};

engine::Prefab BuildBoltTemplate(const BoltLook& look);
engine::Prefab BuildPlayerBoltTemplate();

}  // namespace Halcyon::Abilities
