#pragma once
// IFieldBehavior: one kind of stage field (endless, one column, one row, one closed tile). It
// builds the field from the stage's layout, keeps it laid out around the camera every frame, and
// says where things may stand. The "outside" tests are strict and give how far beyond the edge
// a point lies (0 when it is not beyond it); edges a field kind does not have are never crossed.

#include "engine/core/vector_math.h"

namespace Halcyon {

class BossFenceBehavior;
class StageFieldData;

class IFieldBehavior {
public:
    virtual ~IFieldBehavior() = default;

    virtual void Init(const StageFieldData& stageFieldData) = 0;
    virtual void Update() = 0;
    // Destroys the field's objects.
    virtual void Clear() = 0;
    virtual bool ValidatePosition(engine::Vector2 position) const = 0;
    // The centre of a boss arena for a fight asked to stand `offset` from the player. A field
    // that limits the arena may resize the fence first so that it spans the field.
    virtual engine::Vector2 GetBossSpawnPosition(BossFenceBehavior& fence, engine::Vector2 offset) const = 0;
    // A point on the field's edge, where the spawner falls back to when its own point is not
    // valid (drawn from the spawning stream).
    virtual engine::Vector2 GetRandomPositionOnBorder() const = 0;
    virtual bool IsPointOutsideRight(engine::Vector2 point, float& distance) const = 0;
    virtual bool IsPointOutsideLeft(engine::Vector2 point, float& distance) const = 0;
    virtual bool IsPointOutsideTop(engine::Vector2 point, float& distance) const = 0;
    virtual bool IsPointOutsideBottom(engine::Vector2 point, float& distance) const = 0;
};

// How much larger than the field's extent a boss fence is made where the field limits the arena,
// so that the fence's links stand just beyond the field's edges.
inline constexpr float kArenaMargin = 1.1f;

// Whether a point lies strictly beyond an edge, `outward` being how far past it along the outward
// direction; distance is that amount, or 0.
inline bool PointBeyondEdge(float outward, float& distance) {
    distance = outward > 0 ? outward : 0;
    return outward > 0;
}

}  // namespace Halcyon
