/*
 * Covers the camera's view with pooled ground tiles and recycles them as the view moves. Init
 * places the first tile; once the wait is over, each Update restarts the grid if the camera has
 * left it, gives back hidden edges and then adds missing ones. These steps share chunks and read
 * its corners through front() and back(), so they need at least one row and no empty row. Update
 * does nothing while chunks is empty, as it is after Clear.
 */
#include "game/world/endless_field_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/world/camera_manager.h"
#include "game/world/stage_field_data.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon {

using engine::Ref;
using engine::Vector2;

namespace {
// A tile that no longer exists counts as hidden, so a lost corner does not hold its row or column
// in place.
bool Shown(const Ref<StageChunkBehavior>& tile) { return tile && tile->IsVisible(); }

void Return(const Ref<StageChunkBehavior>& tile) {
    // Giving a tile back only switches its object off; a lost tile is skipped.
    if (StageChunkBehavior* chunk = tile.get()) chunk->gameObject().SetActive(false);
}

void ReturnRow(const EndlessFieldBehavior::Row& row) {
    for (const Ref<StageChunkBehavior>& tile : row) Return(tile);
}
}  // namespace

void EndlessFieldBehavior::Init(const StageFieldData& stageFieldData) {
    pool = std::make_unique<Pool::PoolComponent<StageChunkBehavior>>("Background", stageFieldData.BackgroundTemplate(), 9);
    chunks.clear();
    // If the pool gives no tile, chunks stays empty and Update returns early from then on.
    if (StageChunkBehavior* first = pool->GetEntity()) {
        PlaceFieldPiece(first->gameObject(), {});
        chunks.push_back({first});
    }
    wait.Start();
}

void EndlessFieldBehavior::Update() {
    if (!wait.IsOver() || chunks.empty()) return;
    CatchUpWithTheView();
    // The restart leaves the grid empty when the pool gives no tile, and the steps below must not
    // call front() or back() on an empty vector.
    if (chunks.empty()) return;
    // Removal goes before adding because visibility comes from a drawn frame: a tile placed in
    // this same call has not been drawn yet and could be taken back as hidden.
    RemoveHiddenEdges();
    // As many rows and columns as the view needs now, so that the first frames and a widened view
    // never show bare background; bounded in case the camera has left the grid far behind.
    for (int round = 0; round < kMaxAddRounds && AddMissingEdges(); ++round) {
    }
}

void EndlessFieldBehavior::CatchUpWithTheView() {
    StageChunkBehavior* topLeft = chunks.front().front().get();
    StageChunkBehavior* bottomRight = chunks.back().back().get();
    // The two opposite corners give the outer edges of the whole grid. The comparisons are strict,
    // so a grid that just touches the view is kept. A lost corner tile also forces a restart,
    // since its bounds cannot be read.
    bool apart = !topLeft || !bottomRight || topLeft->LeftBound() > CameraManager::RightBound() ||
                 bottomRight->RightBound() < CameraManager::LeftBound() ||
                 topLeft->TopBound() < CameraManager::BottomBound() ||
                 bottomRight->BottomBound() > CameraManager::TopBound();
    if (!apart) return;
    // Growing the grid tile by tile across the gap would fill the pool with ground nobody sees:
    // start again from one tile under the camera, on the same lattice as the first tile.
    for (const Row& row : chunks) ReturnRow(row);
    chunks.clear();
    StageChunkBehavior* tile = pool->GetEntity();
    if (!tile) return;
    Vector2 size = tile->Size(), camera = CameraManager::Position();
    // Init puts the first tile at the origin, so lattice points are whole multiples of the tile
    // size. With tiles 10 wide and the camera at x = 47, round(4.7) x 10 places the tile at 50.
    PlaceFieldPiece(tile->gameObject(), {std::round(camera.x / size.x) * size.x, std::round(camera.y / size.y) * size.y});
    chunks.push_back({tile});
}

// Takes at most one row or column from each side per call. Each test sees the grid left by the one
// before it: of two hidden rows the top one goes, and the size test then keeps the other.
void EndlessFieldBehavior::RemoveHiddenEdges() {
    if (chunks.size() > 1 && !Shown(chunks.front().front()) && !Shown(chunks.front().back())) {
        ReturnRow(chunks.front());
        chunks.erase(chunks.begin());
    }
    // All rows are equally long, so the front row's length speaks for each of them and the erase
    // cannot leave a row empty.
    if (chunks.front().size() > 1 && !Shown(chunks.front().front()) && !Shown(chunks.back().front())) {
        for (Row& row : chunks) {
            Return(row.front());
            row.erase(row.begin());
        }
    }
    if (chunks.front().size() > 1 && !Shown(chunks.back().back()) && !Shown(chunks.front().back())) {
        for (Row& row : chunks) {
            Return(row.back());
            row.pop_back();
        }
    }
    if (chunks.size() > 1 && !Shown(chunks.back().back()) && !Shown(chunks.back().front())) {
        ReturnRow(chunks.back());
        chunks.pop_back();
    }
}

// Rows are added before columns, so the column loops also run through the new rows and fill the
// grid's corners. A single tile with all four sides open grows to 2, then 3 rows, then 2, then 3
// columns in one call. The corners are fetched again for each side because an insertion may have
// replaced them.
bool EndlessFieldBehavior::AddMissingEdges() {
    bool added = false;
    if (StageChunkBehavior* topLeft = chunks.front().front().get(); topLeft && topLeft->HasEmptyTop()) {
        Row row;
        row.reserve(chunks.front().size());
        for (const Ref<StageChunkBehavior>& below : chunks.front()) row.push_back(PlaceNextTo(below, {0, 1}));
        chunks.insert(chunks.begin(), std::move(row));
        added = true;
    }
    if (StageChunkBehavior* bottomRight = chunks.back().back().get(); bottomRight && bottomRight->HasEmptyBottom()) {
        Row row;
        row.reserve(chunks.front().size());
        for (const Ref<StageChunkBehavior>& above : chunks.back()) row.push_back(PlaceNextTo(above, {0, -1}));
        chunks.push_back(std::move(row));
        added = true;
    }
    if (StageChunkBehavior* topLeft = chunks.front().front().get(); topLeft && topLeft->HasEmptyLeft()) {
        for (Row& row : chunks) row.insert(row.begin(), PlaceNextTo(row.front(), {-1, 0}));
        added = true;
    }
    if (StageChunkBehavior* bottomRight = chunks.back().back().get(); bottomRight && bottomRight->HasEmptyRight()) {
        for (Row& row : chunks) row.push_back(PlaceNextTo(row.back(), {1, 0}));
        added = true;
    }
    return added;
}

Ref<StageChunkBehavior> EndlessFieldBehavior::PlaceNextTo(const Ref<StageChunkBehavior>& from, Vector2 step) {
    // A neighbour lost from under the grid leaves a hole that is never drawn, so it goes at once.
    StageChunkBehavior* neighbour = from.get();
    // The neighbour is checked before the pool is asked, so no tile is taken that could not be
    // placed.
    StageChunkBehavior* tile = neighbour ? pool->GetEntity() : nullptr;
    if (!tile) return {};
    Vector2 size = tile->Size();
    // With 10 x 10 tiles, a neighbour at (50, 0) and step {-1, 0} give (40, 0).
    PlaceFieldPiece(tile->gameObject(), neighbour->Position() + Vector2{step.x * size.x, step.y * size.y});
    return tile;
}

void EndlessFieldBehavior::Clear() {
    // There is no pool before Init, and Clear may be called then.
    if (pool) pool->Destroy();
    chunks.clear();
}

Vector2 EndlessFieldBehavior::GetBossSpawnPosition(BossFenceBehavior&, Vector2 offset) const {
    return StageFieldManager::PlayerPosition() + offset;
}

}  // namespace Halcyon
