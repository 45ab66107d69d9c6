#pragma once
// CircleFenceBehavior: a round boss fence of Radius around Center, its links a full turn apart
// (the first straight above the centre, then counter-clockwise). A point exactly on the radius
// is outside; a body's offset shrinks the ring by its larger component. The field may widen the
// ring for one fight (SetRadiusOverride); RemoveFence goes back to the authored radius.

#include "game/world/boss_fence_behavior.h"

namespace Halcyon {

class CircleFenceBehavior : public BossFenceBehavior {
public:
    float radius = 5;  // = 5  authored, world units

    float Radius() const { return radius_; }
    void SetRadiusOverride(float r);
    void ResetRadiusOverride();

    void Init() override;
    void SpawnFence(engine::Vector2 center) override;
    void RemoveFence() override;
    bool ValidatePosition(engine::Vector2 position, engine::Vector2 offset) const override;
    engine::Vector2 GetRandomPointInside(float offset) const override;
    // Always Left: a ring has no sides.
    ClosestBorder GetClosestBorder(engine::Vector2 position, engine::Vector2 offset) const override;
    engine::Vector2 GetRandomPointOnBorder(float offset) const override;
    engine::Vector2 ClosestPointInside(engine::Vector2 position, engine::Vector2 offset) const override;
    void Accept(FenceShapeVisitor& visitor) override { visitor.Circle(*this); }

private:
    // Radius := r and the links it needs at the spacing.
    void UseRadius(float r);

    float radius_ = 5;
};

}  // namespace Halcyon
