#pragma once
// What a boss asks of its arena: whether a point may be stood on (the field and the fence in use),
// random points inside the fence, and where to go next near the player. Every search here is
// bounded: a fence too small for what is asked, a field that refuses most of it or a player
// pressed into a corner give a fall-back answer instead of a search that never ends. Draws come
// from the gameplay stream, like the fence's own.
//
// Without a fence (a boss spawned outside a fight, in a sandbox) the arena is the field around
// the point asked about.

#include <optional>

#include "engine/core/vector_math.h"

namespace Halcyon {
class BossFenceBehavior;
}

namespace Halcyon::Bossfight::BossArena {

// The fence in use on the scene's field, or null between fights and without a field.
BossFenceBehavior* Fence();
// StageFieldManager::ValidatePosition with the fence; every point without a field.
bool Accepts(engine::Vector2 point, engine::Vector2 offset = {});
// A uniform point inside the fence shrunk by `offset`; without a fence, within `reach` of `around`.
engine::Vector2 RandomPointInside(float offset, engine::Vector2 around, float reach = 3);

struct DestinationSearch {
    float fenceOffset = 0.5f;  // = 0.5  kept from the fence
    float minDistance = 1;     // = 1  from the target, at least
    float maxDistance = 2.5f;  // = 2.5  from the target, at most
    int attempts = 64;         // = 64  random draws before the fall-back
    int fallbackDirections = 16;  // = 16  points of the fall-back ring tried
};

// The first of `attempts` random points inside the fence that lies between the two distances of
// `target` and that the arena accepts. Without one: the point of the ring around `target` at the
// middle distance, tried from the direction of `from` round both ways, that the arena accepts;
// without that, `from` itself (the boss stays where it is).
engine::Vector2 FindDestination(engine::Vector2 target, engine::Vector2 from, const DestinationSearch& search = {});

// A random point inside the fence at least `minDistance` from `from` that the arena accepts with
// `offset`, in at most `attempts` draws; none if every draw failed.
std::optional<engine::Vector2> RandomPointAwayFrom(engine::Vector2 from, float minDistance, float fenceOffset,
                                                   engine::Vector2 offset, int attempts = 16);

}  // namespace Halcyon::Bossfight::BossArena
