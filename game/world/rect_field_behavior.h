#pragma once
// RectFieldBehavior: a closed field, one tile at the origin framed by tile-sized border and corner
// pieces (each only when the layout has it). A point is valid on the tile, edges included. The
// pieces are made directly, without pools, and stay for the whole run.

#include <vector>

#include "engine/core/object.h"
#include "game/world/i_field_behavior.h"
#include "game/world/stage_chunk_behavior.h"

namespace Halcyon {

class RectFieldBehavior final : public IFieldBehavior {
public:
    void Init(const StageFieldData& stageFieldData) override;
    void Update() override {}
    void Clear() override;
    bool ValidatePosition(engine::Vector2 position) const override;
    // A point on the tile's edge along a random direction from its centre (corners come up more).
    engine::Vector2 GetRandomPositionOnBorder() const override;
    // The tile's centre, whatever the offset, with the fence grown to enclose the whole tile
    // (1.1 times its half diagonal or its size): the field's own edges confine the fight.
    engine::Vector2 GetBossSpawnPosition(BossFenceBehavior& fence, engine::Vector2 offset) const override;
    bool IsPointOutsideRight(engine::Vector2 point, float& distance) const override;
    bool IsPointOutsideLeft(engine::Vector2 point, float& distance) const override;
    bool IsPointOutsideTop(engine::Vector2 point, float& distance) const override;
    bool IsPointOutsideBottom(engine::Vector2 point, float& distance) const override;

    StageChunkBehavior* Chunk() const { return chunk.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Borders() const { return borders; }

private:
    engine::Ref<StageChunkBehavior> chunk;
    std::vector<engine::Ref<engine::GameObject>> borders;
};

}  // namespace Halcyon
