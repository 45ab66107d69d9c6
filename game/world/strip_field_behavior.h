#pragma once
// StripFieldBehavior: a field that is one tile across and endless along one axis — a column
// (VerticalFieldBehavior: endless up and down, borders left and right) or a row
// (HorizontalFieldBehavior: endless left and right, borders above and below; the column turned
// by a quarter). The tiles form one list, the forward-most first (the top tile of a column, the
// right-most of a row); each tile carries its two border pieces. Each frame after the first, the
// end tiles that were not drawn go back to their pools with their borders, then tiles are added
// at each end where the camera sees past it, until it no longer does. One tile always stays; a
// camera that jumped clear of the strip gets a fresh tile under it, on the same lattice.
//
// Across the strip a point is valid between the tile's edges, edges included; along it every
// point is valid.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/pool/pool_object.h"
#include "game/world/field_start_delay.h"
#include "game/world/i_field_behavior.h"
#include "game/world/stage_chunk_behavior.h"

namespace Halcyon {

class StripFieldBehavior : public IFieldBehavior {
public:
    void Init(const StageFieldData& stageFieldData) override;
    void Update() override;
    void Clear() override;
    bool ValidatePosition(engine::Vector2 position) const override;
    engine::Vector2 GetRandomPositionOnBorder() const override;
    // On the strip's centre line, along it by the offset from the player: a fence narrower than
    // the strip is widened to 1.1 times across it, so its walls stand just beyond the borders; a
    // ring whose centre would leave the player outside it is centred level with the player.
    engine::Vector2 GetBossSpawnPosition(BossFenceBehavior& fence, engine::Vector2 offset) const override;
    bool IsPointOutsideRight(engine::Vector2 point, float& distance) const override;
    bool IsPointOutsideLeft(engine::Vector2 point, float& distance) const override;
    bool IsPointOutsideTop(engine::Vector2 point, float& distance) const override;
    bool IsPointOutsideBottom(engine::Vector2 point, float& distance) const override;

    const std::vector<engine::Ref<StageChunkBehavior>>& Chunks() const { return chunks; }

protected:
    enum class Axis { Vertical, Horizontal };  // the endless one
    explicit StripFieldBehavior(Axis endless) : along(endless) {}

private:
    static constexpr int kMaxAddRounds = 64;

    void CatchUpWithTheView();
    // A tile at each end that needs one; whether any was added.
    bool AddMissingEnds();
    // The first tile's extent across the strip: {low edge, high edge}.
    engine::Vector2 AcrossEdges() const;
    bool IsPointOutsideAcross(engine::Vector2 point, bool highSide, float& distance) const;
    bool SeesPastFront(const StageChunkBehavior& tile) const;
    bool SeesPastBack(const StageChunkBehavior& tile) const;
    // A tile from the pool, placed `direction` (+1 forward, -1 back) one tile from `from`, with borders.
    StageChunkBehavior* PlaceNextTo(const StageChunkBehavior& from, float direction);
    void AddBorders(StageChunkBehavior& tile);

    Axis along;
    std::unique_ptr<Pool::PoolComponent<StageChunkBehavior>> backgroundPool;
    std::unique_ptr<Pool::PoolObject> lowBorderPool;   // left of a column, below a row; may be absent
    std::unique_ptr<Pool::PoolObject> highBorderPool;  // right of a column, above a row; may be absent
    std::vector<engine::Ref<StageChunkBehavior>> chunks;
    FieldStartDelay wait;
};

class VerticalFieldBehavior final : public StripFieldBehavior {
public:
    VerticalFieldBehavior() : StripFieldBehavior(Axis::Vertical) {}
};

class HorizontalFieldBehavior final : public StripFieldBehavior {
public:
    HorizontalFieldBehavior() : StripFieldBehavior(Axis::Horizontal) {}
};

}  // namespace Halcyon
