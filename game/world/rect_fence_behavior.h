#pragma once
// RectFenceBehavior: an axis-aligned box fence of Width x Height around Center. Each horizontal
// side has Width / linkDistance links and each vertical side Height / linkDistance, rounded to the
// nearest whole number (halves to the even one), starting at the left and bottom edges. A point
// on an edge is inside; a body's offset pulls each edge in by its component on that axis. The
// field may resize the box for one fight (SetSizeOverride); RemoveFence goes back to the
// authored size. The pool keeps the size Init gave it and grows when an override needs more.

#include "game/world/boss_fence_behavior.h"

namespace Halcyon {

class RectFenceBehavior : public BossFenceBehavior {
public:
    float width = 10, height = 6;  // = 10 x 6  authored, world units

    float Width() const { return width_; }
    float Height() const { return height_; }
    int HoryzontalCount() const { return horyzontalCount; }
    int VerticalCount() const { return verticalCount; }
    void SetSizeOverride(float newWidth, float newHeight);
    void ResetSizeOverride();

    void Init() override;
    void SpawnFence(engine::Vector2 center) override;
    void RemoveFence() override;
    bool ValidatePosition(engine::Vector2 position, engine::Vector2 offset) const override;
    engine::Vector2 GetRandomPointInside(float offset) const override;
    // The side nearest the point with the box shrunk by the offset; ties go Left, Right, Up, Down.
    ClosestBorder GetClosestBorder(engine::Vector2 position, engine::Vector2 offset) const override;
    engine::Vector2 GetRandomPointOnBorder(float offset) const override;
    engine::Vector2 ClosestPointInside(engine::Vector2 position, engine::Vector2 offset) const override;
    void Accept(FenceShapeVisitor& visitor) override { visitor.Rect(*this); }

private:
    // The size in use, the link counts and the halves.
    void UseSize(float newWidth, float newHeight);

    float width_ = 10, height_ = 6;
    int horyzontalCount = 0, verticalCount = 0;
    float halfWidth = 5, halfHeight = 3;
};

}  // namespace Halcyon
