#pragma once
// How the mine abilities lay their mines, a resumable task in game time, forever: minesCount
// mines, each at a point the field accepts (inside a standing fence too); then the set-up sound
// and a wait of abilityCooldown x the player's cooldown factor. The level is read for each batch.
//
// A point: the player's centre + a random direction (from the unit sphere, seen from above) x
// mineSpawnRadius x f, f drawn from [0.4, 0.6] or [0.9, 1.1] with equal chance, so mines fall on
// two rings at about half and about the whole radius. Points the field refuses are drawn again,
// at most kMineSpots times; then the mine goes under the player, which always stands where it may
// (a fence smaller than the rings would otherwise hold the search for ever).

#include <cstdint>
#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/vector_math.h"

namespace Halcyon::Abilities {

inline constexpr int kMineSpots = 64;

struct LayingRound {
    int minesCount = 1;
    float abilityCooldown = 7;   // seconds, before the player's factor
    float mineSpawnRadius = 0;   // world units
};

engine::Vector2 MinePosition(float spawnRadius);

// The most mines of one ability on the field at once: every batch laid while the oldest still
// lasts (its lifetime and its linger after bursting), at the player's current cooldown factor.
int MinesAtOnce(const LayingRound& round, float mineLifetime);

engine::Coroutine LayingLoop(std::function<LayingRound()> round, std::function<void(engine::Vector2)> lay, int32_t setUpSound);

}  // namespace Halcyon::Abilities
