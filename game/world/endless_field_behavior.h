#pragma once
// EndlessFieldBehavior: ground without end in every direction. The tiles form a grid of rows
// (top row first, each left to right, all equally long) that follows the camera: each frame, after
// its first, whole rows and columns whose corner tiles were not drawn go back to the pool, then
// rows and columns are added on every side where the camera sees past the corner tile's edge,
// until it no longer does. Tiles keep their world positions; only the corner tiles are consulted.
// At least one row and one column always stay; a camera that jumped clear of the whole grid gets
// a fresh tile under it, on the same lattice, to grow from. Every point is valid.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/field_start_delay.h"
#include "game/world/i_field_behavior.h"
#include "game/world/stage_chunk_behavior.h"

namespace Halcyon {

class EndlessFieldBehavior final : public IFieldBehavior {
public:
    using Row = std::vector<engine::Ref<StageChunkBehavior>>;

    void Init(const StageFieldData& stageFieldData) override;
    void Update() override;
    void Clear() override;
    bool ValidatePosition(engine::Vector2) const override { return true; }
    // Never needed, since every point is valid: the origin.
    engine::Vector2 GetRandomPositionOnBorder() const override { return {}; }
    // Beside the player by the offset; the fence keeps its size.
    engine::Vector2 GetBossSpawnPosition(BossFenceBehavior& fence, engine::Vector2 offset) const override;
    bool IsPointOutsideRight(engine::Vector2, float& distance) const override { return PointBeyondEdge(0, distance); }
    bool IsPointOutsideLeft(engine::Vector2, float& distance) const override { return PointBeyondEdge(0, distance); }
    bool IsPointOutsideTop(engine::Vector2, float& distance) const override { return PointBeyondEdge(0, distance); }
    bool IsPointOutsideBottom(engine::Vector2, float& distance) const override { return PointBeyondEdge(0, distance); }

    const std::vector<Row>& Chunks() const { return chunks; }

private:
    static constexpr int kMaxAddRounds = 64;

    void CatchUpWithTheView();
    void RemoveHiddenEdges();
    // One row or column on each side that needs it; whether any was added.
    bool AddMissingEdges();
    // A tile from the pool, placed `step` tiles of its own size away from `from`.
    engine::Ref<StageChunkBehavior> PlaceNextTo(const engine::Ref<StageChunkBehavior>& from, engine::Vector2 step);

    std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>> pool;
    std::vector<Row> chunks;
    FieldStartDelay wait;
};

}  // namespace Halcyon
