#include "game/world/rect_fence_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace Halcyon {

using engine::Vector2;

namespace {
// Nearest whole number, a half going to the even neighbour (the default rounding mode).
int RoundHalfEven(float value) { return int(std::nearbyint(value)); }
float Signed(float half) { return engine::Random::gameplay().Range(-half, half); }
}  // namespace

void RectFenceBehavior::UseSize(float newWidth, float newHeight) {
    width_ = newWidth;
    height_ = newHeight;
    float spacing = Spacing();
    // Counts are rounded, so a width of 10 with a spacing of 4 gives 2.5 and thus 2 links.
    horyzontalCount = RoundHalfEven(width_ / spacing);
    verticalCount = RoundHalfEven(height_ / spacing);
    halfWidth = width_ / 2;
    halfHeight = height_ / 2;
}

void RectFenceBehavior::SetSizeOverride(float newWidth, float newHeight) { UseSize(newWidth, newHeight); }
void RectFenceBehavior::ResetSizeOverride() { UseSize(width, height); }

void RectFenceBehavior::Init() {
    UseSize(width, height);
    // Two rows and two columns: 10 x 6 with a spacing of 1 needs 2 * (10 + 6) = 32 links, as many
    // as SpawnFence places. Set before the base class initializes.
    fencePoolSize_ = 2 * (horyzontalCount + verticalCount);
    BossFenceBehavior::Init();
}

void RectFenceBehavior::SpawnFence(Vector2 center) {
    BossFenceBehavior::SpawnFence(center);
    float spacing = Spacing();
    for (int i = 0; i < horyzontalCount; ++i) {
        float x = center.x + spacing * float(i) - halfWidth;
        PlaceLink({x, center.y + halfHeight});
        PlaceLink({x, center.y - halfHeight});
    }
    // The rows start at the left edge and stop a spacing short of the right one, the columns start
    // at the bottom: the bottom-left corner is the bottom row's, and the top-right one, which no
    // row or column reaches, gets the post the left column does not need there.
    for (int i = 0; i < verticalCount; ++i) {
        float y = center.y + spacing * float(i) - halfHeight;
        if (i > 0) PlaceLink({center.x - halfWidth, y});
        PlaceLink({center.x + halfWidth, y});
    }
    if (verticalCount > 0) PlaceLink({center.x + halfWidth, center.y + halfHeight});
}

void RectFenceBehavior::RemoveFence() {
    BossFenceBehavior::RemoveFence();
    ResetSizeOverride();
}

bool RectFenceBehavior::ValidatePosition(Vector2 p, Vector2 o) const {
    Vector2 c = Center();
    // Borders count as inside. An offset larger than the half size leaves no valid point.
    return c.x - (halfWidth - o.x) <= p.x && p.x <= c.x + (halfWidth - o.x) &&  //
           c.y - (halfHeight - o.y) <= p.y && p.y <= c.y + (halfHeight - o.y);
}

Vector2 RectFenceBehavior::GetRandomPointInside(float offset) const {
    float u1 = Signed(1), u2 = Signed(1);
    return Center() + Vector2{(halfWidth - offset) * u1, (halfHeight - offset) * u2};
}

BossFenceBehavior::ClosestBorder RectFenceBehavior::GetClosestBorder(Vector2 p, Vector2 o) const {
    Vector2 c = Center();
    const float distances[] = {
        std::abs(p.x - (c.x - (halfWidth - o.x))),   // Left
        std::abs(p.x - (c.x + (halfWidth - o.x))),   // Right
        std::abs(p.y - (c.y + (halfHeight - o.y))),  // Up
        std::abs(p.y - (c.y - (halfHeight - o.y))),  // Down
    };
    // The index is cast to ClosestBorder, so the array must keep the enum's order. On a tie the
    // earlier side wins.
    int nearest = 0;
    for (int side = 1; side < 4; ++side)
        if (distances[side] < distances[nearest]) nearest = side;
    return ClosestBorder(nearest);
}

Vector2 RectFenceBehavior::GetRandomPointOnBorder(float o) const {
    engine::RandomStream& random = engine::Random::gameplay();
    float s = random.value(), t = random.value();
    Vector2 c = Center();
    // The first draw picks the pair of sides and the second the side, so each side is equally
    // likely whatever its length.
    if (s < 0.5f) return {t < 0.5f ? c.x - (halfWidth - o) : c.x + (halfWidth - o), c.y + Signed(halfHeight - o)};
    return {c.x + Signed(halfWidth - o), t < 0.5f ? c.y - (halfHeight - o) : c.y + (halfHeight - o)};
}

Vector2 RectFenceBehavior::ClosestPointInside(Vector2 p, Vector2 o) const {
    Vector2 c = Center();
    // Clamping needs a lower bound no greater than the upper; a reach cut to 0 yields the centre
    // on that axis.
    float reachX = std::max(halfWidth - o.x, 0.0f), reachY = std::max(halfHeight - o.y, 0.0f);
    return {std::clamp(p.x, c.x - reachX, c.x + reachX), std::clamp(p.y, c.y - reachY, c.y + reachY)};
}

}  // namespace Halcyon
