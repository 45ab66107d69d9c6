/*
 * Lays out a closed field of one ground tile and the frame pieces around it, then answers position
 * questions from the tile's bounds. Init builds everything and stores the tile in chunk, which the
 * edge tests, the random border point and the boss arena read afresh on each call. Each of them
 * has a fallback for when no tile is there. Clear destroys the pieces and empties both members,
 * and Init runs it first.
 */
#include "game/world/rect_field_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "game/world/stage_field_data.h"

namespace Halcyon {

using engine::Vector2;

void RectFieldBehavior::Init(const StageFieldData& data) {
    // Pieces of an earlier Init go first, so borders never mixes two layouts and no old tile is
    // left behind when chunk is overwritten.
    Clear();
    engine::GameObject& tile = data.BackgroundTemplate().Instantiate();
    PlaceFieldPiece(tile, {});
    chunk = tile.GetComponent<StageChunkBehavior>();
    Vector2 size = chunk ? chunk->Size() : Vector2{};
    float w = size.x, h = size.y;
    struct Frame {
        const engine::Prefab& piece;
        Vector2 at;
    };
    // Offsets run from centre to centre, one whole tile size apart. With a 20 x 12 tile the Top
    // piece sits at (0, 12); if it is 12 high its lower edge is at 6, exactly the tile's upper
    // edge. TopRight goes to (20, 12).
    const Frame frame[] = {{data.TopTemplate(), {0, h}},           {data.BottomTemplate(), {0, -h}},
                           {data.LeftTemplate(), {-w, 0}},         {data.RightTemplate(), {w, 0}},
                           {data.TopLeftTemplate(), {-w, h}},      {data.TopRightTemplate(), {w, h}},
                           {data.BottomLeftTemplate(), {-w, -h}},  {data.BottomRightTemplate(), {w, -h}}};
    for (const Frame& piece : frame) {
        if (!piece.piece) continue;
        engine::GameObject& object = piece.piece.Instantiate();
        PlaceFieldPiece(object, piece.at);
        borders.emplace_back(object);
    }
}

void RectFieldBehavior::Clear() {
    // The ref is empty before the first Init, so it is tested before use.
    if (StageChunkBehavior* tile = chunk.get()) engine::Object::Destroy(&tile->gameObject());
    chunk = {};
    for (const engine::Ref<engine::GameObject>& border : borders)
        if (engine::GameObject* piece = border.get()) engine::Object::Destroy(piece);
    borders.clear();
}

bool RectFieldBehavior::ValidatePosition(Vector2 position) const {
    float distance;
    return !IsPointOutsideRight(position, distance) && !IsPointOutsideLeft(position, distance) &&
           !IsPointOutsideTop(position, distance) && !IsPointOutsideBottom(position, distance);
}

// Passes on how far the point lies past the edge, positive when beyond it: with the edge at 10, a
// point at 12 gives 2 and one at 7 gives -3. Without a tile the value is 0, the same as a point
// right on the edge, so no position is refused.
bool RectFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const {
    StageChunkBehavior* tile = chunk.get();
    return PointBeyondEdge(tile ? point.x - tile->RightBound() : 0, distance);
}
// The subtraction is turned round here and for the bottom, so that beyond stays positive: with the
// edge at -10, a point at -12 gives 2.
bool RectFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const {
    StageChunkBehavior* tile = chunk.get();
    return PointBeyondEdge(tile ? tile->LeftBound() - point.x : 0, distance);
}
bool RectFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const {
    StageChunkBehavior* tile = chunk.get();
    return PointBeyondEdge(tile ? point.y - tile->TopBound() : 0, distance);
}
bool RectFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const {
    StageChunkBehavior* tile = chunk.get();
    return PointBeyondEdge(tile ? tile->BottomBound() - point.y : 0, distance);
}

Vector2 RectFieldBehavior::GetRandomPositionOnBorder() const {
    StageChunkBehavior* tile = chunk.get();
    if (!tile) return {};
    Vector2 size = tile->Size(), direction = engine::Random::spawning().insideUnitCircle();
    float length = std::hypot(direction.x, direction.y);
    // The centre is not on the edge: a zero draw (vanishingly rare) points up instead.
    direction = length > 0 ? Vector2{direction.x / length, direction.y / length} : Vector2{0, 1};
    // Pushed out past the tile and clamped back: at least one coordinate lands on its edge.
    float reach = std::max(size.x, size.y);
    // A unit direction has a component of at least 0.7, and 0.7 of the longer side exceeds half of
    // either side, so a clamp must act. On a 20 x 12 tile the direction (0, 1) gives (0, 20),
    // clamped to (0, 6), while (0.6, 0.8) gives (12, 16), clamped to the corner (10, 6).
    Vector2 edge{std::clamp(direction.x * reach, -size.x / 2, size.x / 2),
                 std::clamp(direction.y * reach, -size.y / 2, size.y / 2)};
    return tile->Position() + edge;
}

Vector2 RectFieldBehavior::GetBossSpawnPosition(BossFenceBehavior& fence, Vector2) const {
    // Sizes the fence by its shape. A 16 x 12 tile has a half diagonal of 10, so a ring gets
    // radius 11 and a box becomes 17.6 x 13.2. Other shapes keep their own size.
    struct Arena final : FenceShapeVisitor {
        Vector2 size;
        void Circle(CircleFenceBehavior& ring) override { ring.SetRadiusOverride(kArenaMargin * (size / 2).magnitude()); }
        void Rect(RectFenceBehavior& box) override { box.SetSizeOverride(size.x * kArenaMargin, size.y * kArenaMargin); }
        void Other(BossFenceBehavior&) override {}
    };
    StageChunkBehavior* tile = chunk.get();
    if (!tile) return {};
    Arena arena;
    arena.size = tile->Size();
    // The override has to be in place before the fence is raised, so callers ask for this position
    // first and spawn the fence afterwards.
    fence.Accept(arena);
    return tile->Position();
}

}  // namespace Halcyon
