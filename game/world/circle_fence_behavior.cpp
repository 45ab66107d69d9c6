/*
 * Spaces links evenly round a circle and answers position queries against that same circle.
 * UseRadius sets the radius in use together with the link count, and Init, the override and its
 * reset go through it, so the two stay matched. An override shapes the links only if it is set
 * after Init, which restores the authored radius, and before SpawnFence, which places them.
 */
#include "game/world/circle_fence_behavior.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace Halcyon {

using engine::Vector2;

namespace {
constexpr Vector2 kUp{0, 1};
// How far inside the ring ClosestPointInside puts a point, so that it passes the strict test.
constexpr float kInsideMargin = 0.001f;
}  // namespace

void CircleFenceBehavior::UseRadius(float r) {
    radius_ = r;
    // Rounded up so that the arc between links never exceeds the spacing: radius 4.2 at spacing
    // 0.6 gives 26.39 / 0.6 = 43.98, hence 44 links.
    fencePoolSize_ = int(std::ceil(2 * std::numbers::pi_v<float> * r / Spacing()));
}

void CircleFenceBehavior::SetRadiusOverride(float r) { UseRadius(r); }
void CircleFenceBehavior::ResetRadiusOverride() { UseRadius(radius); }

void CircleFenceBehavior::Init() {
    UseRadius(radius);
    BossFenceBehavior::Init();
}

void CircleFenceBehavior::SpawnFence(Vector2 center) {
    BossFenceBehavior::SpawnFence(center);
    for (int i = 0; i < fencePoolSize_; ++i)
        PlaceLink(center + Vector2::Rotate(kUp, 360.0f / float(fencePoolSize_) * float(i)) * radius_);
}

void CircleFenceBehavior::RemoveFence() {
    BossFenceBehavior::RemoveFence();
    ResetRadiusOverride();
}

bool CircleFenceBehavior::ValidatePosition(Vector2 position, Vector2 offset) const {
    return Vector2::Distance(position, Center()) < radius_ - std::max(offset.x, offset.y);
}

Vector2 CircleFenceBehavior::GetRandomPointInside(float offset) const {
    return Center() + engine::Random::gameplay().insideUnitCircle() * (radius_ - offset);
}

BossFenceBehavior::ClosestBorder CircleFenceBehavior::GetClosestBorder(Vector2, Vector2) const {
    return ClosestBorder::Left;
}

Vector2 CircleFenceBehavior::GetRandomPointOnBorder(float offset) const {
    float degrees = engine::Random::gameplay().Range(0.0f, 360.0f);
    return Center() + Vector2::Rotate(kUp, degrees) * (radius_ - offset);
}

Vector2 CircleFenceBehavior::ClosestPointInside(Vector2 position, Vector2 offset) const {
    if (ValidatePosition(position, offset)) return position;
    // The margin keeps the result off the limit that ValidatePosition rejects: radius 4.2 with
    // offset 0.5 gives 3.699. An offset that uses up the radius gives 0, which means the centre.
    float reach = std::max(radius_ - std::max(offset.x, offset.y) - kInsideMargin, 0.0f);
    Vector2 away = position - Center();
    // A zero vector cannot be normalized, so kUp stands in. The centre itself fails the test only
    // when reach is 0, so the choice of direction does not move the result.
    Vector2 direction = away.sqrMagnitude() > 0 ? away.normalized() : kUp;
    return Center() + direction * reach;
}

}  // namespace Halcyon
