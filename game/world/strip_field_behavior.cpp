/*
 * Keeps a strip of background tiles under the camera and answers position queries against its two
 * side edges. Init builds the pools and the first tile; each Update then replaces the strip if the
 * camera has left it, drops hidden end tiles and adds new ones where the view reaches past an end.
 * The list of chunks is the shared state: its order ties the front to the high end, and its first
 * tile supplies the edges for the queries, the random border points and the boss arena. Column and
 * row share this code by passing a flag to the coordinate helpers.
 */
#include "game/world/strip_field_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/world/camera_manager.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "game/world/stage_field_data.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon {

using engine::Vector2;

namespace {
constexpr int kStartingSize = 4;

// A field without this border piece gets a null pool, which AddBorders and Clear both check for.
std::unique_ptr<Pool::PoolObject> BorderPool(std::string_view name, const engine::Prefab& piece) {
    return piece ? std::make_unique<Pool::PoolObject>(name, piece, kStartingSize) : nullptr;
}

// One of a vector's coordinates, by axis: x along a row, y along a column.
float& CoordinateOf(Vector2& v, bool vertical) { return vertical ? v.y : v.x; }
// Takes its vector by value, so it also reads temporaries, which CoordinateOf cannot bind. Passing
// !column picks the axis across the strip.
float Coordinate(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }

float RandomSign() { return engine::Random::spawning().value() < 0.5f ? -1.0f : 1.0f; }
}  // namespace

// The first tile goes at the origin, which fixes the lattice: later tile centres along the strip
// are whole multiples of the tile length. If the pool yields no tile, chunks stays empty and
// Update returns early.
void StripFieldBehavior::Init(const StageFieldData& data) {
    bool column = along == Axis::Vertical;
    backgroundPool =
        std::make_unique<Pool::PoolComponent<StageChunkBehavior>>("Field Background", data.BackgroundTemplate(), kStartingSize);
    lowBorderPool = column ? BorderPool("Field Left Border", data.LeftTemplate())
                           : BorderPool("Field Bottom Border", data.BottomTemplate());
    highBorderPool = column ? BorderPool("Field Right Border", data.RightTemplate())
                            : BorderPool("Field Top Border", data.TopTemplate());
    chunks.clear();
    if (StageChunkBehavior* first = backgroundPool->GetEntity()) {
        PlaceFieldPiece(first->gameObject(), {});
        AddBorders(*first);
        chunks.emplace_back(first);
    }
    wait.Start();
}

// The tile must be in place already, since both borders are positioned from it. For a column tile
// 10 wide at (0, 20), step is (10, 0), so the low piece goes to (-10, 20) and the high one to (10,
// 20).
void StripFieldBehavior::AddBorders(StageChunkBehavior& tile) {
    bool column = along == Axis::Vertical;
    Vector2 step{};
    CoordinateOf(step, !column) = Coordinate(tile.Size(), !column);  // one tile across
    auto place = [&](Pool::PoolObject* pool, Vector2 at) {
        if (engine::GameObject* piece = pool ? pool->GetEntity() : nullptr) {
            PlaceFieldPiece(*piece, at);
            tile.AddBorder(*piece);
        }
    };
    place(lowBorderPool.get(), tile.Position() - step);
    place(highBorderPool.get(), tile.Position() + step);
}

bool StripFieldBehavior::SeesPastFront(const StageChunkBehavior& tile) const {
    return along == Axis::Vertical ? tile.HasEmptyTop() : tile.HasEmptyRight();
}

bool StripFieldBehavior::SeesPastBack(const StageChunkBehavior& tile) const {
    return along == Axis::Vertical ? tile.HasEmptyBottom() : tile.HasEmptyLeft();
}

// Replaces the strip when it lies wholly outside the view or an end tile is gone. It leaves chunks
// empty if the pool yields no tile, so Update checks for that again after the call.
void StripFieldBehavior::CatchUpWithTheView() {
    StageChunkBehavior* front = chunks.front().get();
    StageChunkBehavior* back = chunks.back().get();
    bool column = along == Axis::Vertical;
    float viewLow = column ? CameraManager::BottomBound() : CameraManager::LeftBound();
    float viewHigh = column ? CameraManager::TopBound() : CameraManager::RightBound();
    // The strip runs from the low bound of back to the high bound of front. With tiles from -5 to
    // 25, a view starting at 30 is apart from it; one starting at exactly 25 is not.
    bool apart = !front || !back || (column ? front->TopBound() : front->RightBound()) < viewLow ||
                 (column ? back->BottomBound() : back->LeftBound()) > viewHigh;
    if (!apart) return;
    // As on the endless field: one fresh tile under the camera rather than a trail of tiles to it.
    Vector2 at = front ? front->Position() : Vector2{};
    // The old position was copied first because the new tile keeps its across coordinate; only the
    // along coordinate is worked out anew.
    for (const engine::Ref<StageChunkBehavior>& tile : chunks)
        if (tile) tile->Clear();
    chunks.clear();
    StageChunkBehavior* tile = backgroundPool->GetEntity();
    if (!tile) return;
    float length = Coordinate(tile->Size(), column);
    // Snaps to the nearest lattice point: with tiles 10 long and the camera at 37, round(3.7) * 10
    // gives 40.
    CoordinateOf(at, column) = std::round(Coordinate(CameraManager::Position(), column) / length) * length;
    PlaceFieldPiece(tile->gameObject(), at);
    AddBorders(*tile);
    chunks.emplace_back(tile);
}

void StripFieldBehavior::Update() {
    if (!wait.IsOver() || chunks.empty()) return;
    CatchUpWithTheView();
    if (chunks.empty()) return;
    auto hidden = [](const engine::Ref<StageChunkBehavior>& tile) { return !tile || !tile->IsVisible(); };
    // At most one tile leaves each end per frame. The size is tested again for the back, so the
    // last tile stays even when it is hidden.
    if (chunks.size() > 1 && hidden(chunks.front())) {
        if (chunks.front()) chunks.front()->Clear();
        chunks.erase(chunks.begin());
    }
    if (chunks.size() > 1 && hidden(chunks.back())) {
        if (chunks.back()) chunks.back()->Clear();
        chunks.pop_back();
    }
    // As many tiles as the view needs now (bounded), as on the endless field.
    for (int round = 0; round < kMaxAddRounds && AddMissingEnds(); ++round) {
    }
}

// A lone tile is both front and back, and can gain a neighbour on each side in one round. The back
// is looked up after the front insertion, which may move the vector's storage. When the pool
// yields nothing the result is false, which ends the loop in Update.
bool StripFieldBehavior::AddMissingEnds() {
    bool added = false;
    if (StageChunkBehavior* front = chunks.front().get(); front && SeesPastFront(*front))
        if (StageChunkBehavior* tile = PlaceNextTo(*front, 1)) chunks.emplace(chunks.begin(), tile), added = true;
    if (StageChunkBehavior* back = chunks.back().get(); back && SeesPastBack(*back))
        if (StageChunkBehavior* tile = PlaceNextTo(*back, -1)) chunks.emplace_back(tile), added = true;
    return added;
}

StageChunkBehavior* StripFieldBehavior::PlaceNextTo(const StageChunkBehavior& from, float direction) {
    StageChunkBehavior* tile = backgroundPool->GetEntity();
    if (!tile) return nullptr;
    bool column = along == Axis::Vertical;
    Vector2 at = from.Position();
    // From a tile at 20 and a length of 10, direction -1 gives 10.
    CoordinateOf(at, column) += direction * Coordinate(tile->Size(), column);
    PlaceFieldPiece(tile->gameObject(), at);
    AddBorders(*tile);
    return tile;
}

void StripFieldBehavior::Clear() {
    // The borders go too: a field cleared for good leaves nothing of itself behind.
    for (Pool::PoolObject* pool : {lowBorderPool.get(), highBorderPool.get()})
        if (pool) pool->Destroy();
    if (backgroundPool) backgroundPool->Destroy();
    chunks.clear();
}

// Takes the tile's position as its centre: at 0 with size 10 the edges are {-5, 5}. Without a
// first tile both edges are 0.
Vector2 StripFieldBehavior::AcrossEdges() const {
    StageChunkBehavior* first = chunks.empty() ? nullptr : chunks.front().get();
    if (!first) return {};
    bool column = along == Axis::Vertical;
    float centre = Coordinate(first->Position(), !column), half = Coordinate(first->Size(), !column) / 2;
    return {centre - half, centre + half};
}

bool StripFieldBehavior::ValidatePosition(Vector2 position) const {
    Vector2 edges = AcrossEdges();
    float across = Coordinate(position, along != Axis::Vertical);
    return !(across > edges.y || across < edges.x);
}

bool StripFieldBehavior::IsPointOutsideAcross(Vector2 point, bool highSide, float& distance) const {
    Vector2 edges = AcrossEdges();
    float across = Coordinate(point, along != Axis::Vertical);
    // The amount is positive beyond the chosen edge: with edges -5 and 5, a point at 7 gives 2 on
    // the high side and -12 on the low side.
    return PointBeyondEdge(highSide ? across - edges.y : edges.x - across, distance);
}

bool StripFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const {
    // The strip is endless this way, so the excess passed is zero whatever the point.
    if (along == Axis::Horizontal) return PointBeyondEdge(0, distance);
    return IsPointOutsideAcross(point, true, distance);
}
bool StripFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const {
    if (along == Axis::Horizontal) return PointBeyondEdge(0, distance);
    return IsPointOutsideAcross(point, false, distance);
}
bool StripFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const {
    if (along == Axis::Vertical) return PointBeyondEdge(0, distance);
    return IsPointOutsideAcross(point, true, distance);
}
bool StripFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const {
    if (along == Axis::Vertical) return PointBeyondEdge(0, distance);
    return IsPointOutsideAcross(point, false, distance);
}

Vector2 StripFieldBehavior::GetRandomPositionOnBorder() const {
    // Somewhere across the strip, just beyond the view ahead or behind the player.
    bool column = along == Axis::Vertical;
    Vector2 edges = AcrossEdges();
    float centre = (edges.x + edges.y) / 2, half = (edges.y - edges.x) / 2;
    Vector2 point{};
    CoordinateOf(point, !column) = centre + engine::Random::spawning().Range(-half, half);
    float reach = column ? CameraManager::HalfHeight() : CameraManager::HalfWidth();
    // Measured from the player, not the camera: with a half height of 10 the point lies 10.5 above
    // or below the player.
    CoordinateOf(point, column) = Coordinate(StageFieldManager::PlayerPosition(), column) + reach * 1.05f * RandomSign();
    return point;
}

// Const for the field, but it may resize the fence. The visitor handles each fence shape and
// leaves its answer in centre, so its other fields must be filled before Accept.
Vector2 StripFieldBehavior::GetBossSpawnPosition(BossFenceBehavior& fence, Vector2 offset) const {
    struct Arena final : FenceShapeVisitor {
        bool column;
        float across, acrossCentre;
        Vector2 player, offset, centre;
        Vector2 OnCentreLine(float alongValue) const {
            Vector2 point{};
            CoordinateOf(point, !column) = acrossCentre;
            CoordinateOf(point, column) = alongValue;
            return point;
        }
        Vector2 Ahead() const { return OnCentreLine(Coordinate(player, column) + Coordinate(offset, column)); }
        void Circle(CircleFenceBehavior& ring) override {
            // For a strip 10 across, a ring of radius 4 is widened to 5.5, half the strip times
            // the margin of 1.1.
            if (ring.Radius() < across / 2) ring.SetRadiusOverride(across / 2 * kArenaMargin);
            Vector2 ahead = Ahead();
            // The player may stand off the centre line, which adds to the distance: 3 off it with
            // an along offset of 4 makes 5, and a ring of radius 5 then falls back to the player's
            // level.
            centre = Vector2::Distance(ahead, player) < ring.Radius() ? ahead : OnCentreLine(Coordinate(player, column));
        }
        void Rect(RectFenceBehavior& box) override {
            float boxAcross = column ? box.Width() : box.Height();
            if (boxAcross < across)
                column ? box.SetSizeOverride(across * kArenaMargin, box.Height())
                       : box.SetSizeOverride(box.Width(), across * kArenaMargin);
            centre = Ahead();
        }
        void Other(BossFenceBehavior&) override { centre = player + offset; }
    };
    bool column = along == Axis::Vertical;
    Vector2 edges = AcrossEdges();
    Arena arena;
    arena.column = column;
    arena.across = edges.y - edges.x;
    arena.acrossCentre = (edges.x + edges.y) / 2;
    arena.player = StageFieldManager::PlayerPosition();
    arena.offset = offset;
    fence.Accept(arena);
    return arena.centre;
}

}  // namespace Halcyon
