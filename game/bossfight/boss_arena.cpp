/*
 * Answers where a boss may stand or strike by joining the scene's field and fence with a limited
 * number of random draws. Each search draws a candidate and tests it against its distance limits
 * and the field; FindDestination then turns to a fixed ring of directions. No state is kept here:
 * field and fence are looked up again on each call.
 */
#include "game/bossfight/boss_arena.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight::BossArena {

using engine::Vector2;

// The scene's field, run or sandbox alike.
BossFenceBehavior* Fence() {
    StageFieldManager* field = StageFieldManager::instance.get();
    return field ? field->Fence() : nullptr;
}

bool Accepts(Vector2 point, Vector2 offset) {
    StageFieldManager* field = StageFieldManager::instance.get();
    return !field || field->ValidatePosition(point, offset, true);
}

Vector2 RandomPointInside(float offset, Vector2 around, float reach) {
    if (BossFenceBehavior* fence = Fence()) return fence->GetRandomPointInside(offset);
    return around + engine::Random::gameplay().insideUnitCircle() * reach;
}

namespace {
bool WithinReach(Vector2 point, Vector2 target, const DestinationSearch& search) {
    float distance = Vector2::Distance(point, target);
    return distance >= search.minDistance && distance <= search.maxDistance;
}

// Round the target at the middle distance, from the side `from` lies on, alternating both ways.
std::optional<Vector2> FallbackOnRing(Vector2 target, Vector2 from, const DestinationSearch& search) {
    Vector2 toFrom = from - target;
    // A boss standing on the target gives no direction, so the ring then starts straight up.
    Vector2 start = toFrom.magnitude() > 1e-4f ? toFrom.normalized() : Vector2{0, 1};
    float radius = (search.minDistance + search.maxDistance) / 2;
    float step = 360.0f / float(std::max(1, search.fallbackDirections));
    for (int i = 0; i < search.fallbackDirections; ++i) {
        // With 16 directions the step is 22.5 degrees and the turns run 0, -22.5, 22.5, -45 and so
        // on to -180, so each direction is tried once, nearest side first.
        float turn = step * float((i + 1) / 2) * (i % 2 == 0 ? 1.0f : -1.0f);
        Vector2 point = target + Vector2::Rotate(start, turn) * radius;
        // Ring points are not drawn from inside the fence, so its margin is asked for here.
        if (Accepts(point, {search.fenceOffset, search.fenceOffset})) return point;
    }
    return std::nullopt;
}
}  // namespace

Vector2 FindDestination(Vector2 target, Vector2 from, const DestinationSearch& search) {
    for (int i = 0; i < search.attempts; ++i) {
        Vector2 point = RandomPointInside(search.fenceOffset, target, search.maxDistance);
        if (WithinReach(point, target, search) && Accepts(point)) return point;
    }
    return FallbackOnRing(target, from, search).value_or(from);
}

std::optional<Vector2> RandomPointAwayFrom(Vector2 from, float minDistance, float fenceOffset, Vector2 offset,
                                           int attempts) {
    for (int i = 0; i < attempts; ++i) {
        // Without a fence the default reach of 3 applies, and a minDistance above 3 uses up every
        // attempt.
        Vector2 point = RandomPointInside(fenceOffset, from);
        if (Vector2::Distance(point, from) >= minDistance && Accepts(point, offset)) return point;
    }
    return std::nullopt;
}

}  // namespace Halcyon::Bossfight::BossArena
