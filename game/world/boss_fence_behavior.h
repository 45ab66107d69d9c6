#pragma once
// BossFenceBehavior: the wall a boss fight raises around its arena, a ring or a box of evenly
// spaced link objects. The fence draws nothing but its links; what makes it a wall is that the
// field asks the fence in use whether a point lies inside it (StageFieldManager::ValidatePosition),
// so the player's walk, the spawns and the drops stay in. Bosses ask it for random points inside
// it or on its border, for the side nearest a point, and for its centre.
//
// Life of a fence: made from its template at stage start with its object inactive, Init once
// (which makes the link pool), then per fight an optional size override from the field,
// SpawnFence(center) (the links rise in a sweep from the top that meets at the bottom, so the
// fence is seen closing), queries, RemoveFence() (every link back to the pool at once, the
// override undone). Center keeps the last centre.
//
// Offsets shrink the fence for the caller's size: the player passes its fence offset, a boss its
// own, the spawner zero. A link is placed only where the field (ignoring fences) accepts it, so
// on a closed field the links outside it are skipped. Queries draw from the gameplay stream.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/foundation/pool/pool_object.h"

namespace Halcyon {

class CircleFenceBehavior;
class RectFenceBehavior;

// What a caller makes of each fence shape (the field placing an arena, the state dump): one
// handler per kind, so no caller asks a fence what it is.
class FenceShapeVisitor {
public:
    virtual ~FenceShapeVisitor() = default;
    virtual void Circle(CircleFenceBehavior& fence) = 0;
    virtual void Rect(RectFenceBehavior& fence) = 0;
    // A fence of a kind the caller has no rule for.
    virtual void Other(class BossFenceBehavior& fence) = 0;
};

class BossFenceBehavior : public engine::Behaviour {
public:
    enum class ClosestBorder { Left = 0, Right = 1, Up = 2, Down = 3 };

    // Authored on the template.
    engine::Prefab fenceLink;  // one link
    float linkDistance = 1;    // = 1  world units between neighbouring links, above 0

    engine::Vector2 Center() const { return center_; }
    // Links needed, and the link pool's starting size.
    int FencePoolSize() const { return fencePoolSize_; }
    // The links placed by the last SpawnFence (none once removed).
    const std::vector<engine::Ref<engine::GameObject>>& FenceLinks() const { return fenceLinks; }

    // Makes the link pool (at least one link).
    virtual void Init();
    virtual void SpawnFence(engine::Vector2 center);
    virtual void RemoveFence();
    // Whether a body of half-extent `offset` may stand at `position`.
    virtual bool ValidatePosition(engine::Vector2 position, engine::Vector2 offset) const = 0;
    virtual engine::Vector2 GetRandomPointInside(float offset) const = 0;
    virtual ClosestBorder GetClosestBorder(engine::Vector2 position, engine::Vector2 offset) const = 0;
    virtual engine::Vector2 GetRandomPointOnBorder(float offset) const = 0;
    // The point nearest `position` that ValidatePosition accepts for that offset: the position
    // itself when it is inside. The field puts the player back there should it ever stand outside
    // (a fence raised around a point beside it, a push).
    virtual engine::Vector2 ClosestPointInside(engine::Vector2 position, engine::Vector2 offset) const = 0;
    virtual void Accept(FenceShapeVisitor& visitor) { visitor.Other(*this); }

    // Seconds from the first link rising to the last, and how long one link takes to rise.
    static constexpr float kClosingSweep = 0.9f, kLinkRise = 0.35f;

protected:
    // Takes a link from the pool and stands it at the point, unless the field refuses the point.
    void PlaceLink(engine::Vector2 point);
    // linkDistance, or 1 (logged) when the template's is not above 0.
    float Spacing() const;

    int fencePoolSize_ = 0;

private:
    std::unique_ptr<Pool::PoolObject> fenceLinkPool;
    std::vector<engine::Ref<engine::GameObject>> fenceLinks;
    engine::Vector2 center_{};
};

}  // namespace Halcyon
