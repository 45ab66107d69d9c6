#pragma once
// The firing rhythm most active abilities share: bursts of `count` shots, `between` seconds of
// game time apart (not scaled by the player's cooldown factor), and the next burst
// `cooldown` x the player's CooldownMultiplier after this one began (the factor as it stands at
// the burst's end; a wait of zero or less resumes the next frame). The first shot of a (re)started
// loop leaves at once, inside StartCoroutine.
//
//   count 3, between 0.2, cooldown 3, factor 0.5: shots at 0, 0.2, 0.4; the next burst at 1.5.
//
// The timing is read anew before every shot, so the loop follows the level it is given.

#include <functional>

#include "engine/core/coroutine.h"

namespace Halcyon::Abilities {

struct BurstTiming {
    int count = 1;
    float between = 0;   // seconds between shots of a burst
    float cooldown = 1;  // seconds from burst start to burst start, before the player's factor
};

engine::Coroutine BurstLoop(std::function<BurstTiming()> timing, std::function<void()> shot);

}  // namespace Halcyon::Abilities
