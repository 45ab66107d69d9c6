#pragma once
// EnemyIndex: the live enemies' positions filed in a uniform grid, so that the spawner's
// nearest and within-radius questions stay cheap with thousands alive. Its answers are the
// linear scan's, exactly: distances are the same float sums of squares of the same positions,
// and ties go to the smaller spawn serial, which is the live list's order (the list only
// appends and removes in place).
//
// Cells hash into a fixed table of buckets; a bucket may hold several cells, so every visit
// keeps only the entries of the cell it asked for. A bucket is a list threaded through the
// entries themselves, so however a crowd packs into one cell, filing it allocates nothing:
// moving an entry within its cell is two stores, across cells an unlink and a link. Only a
// new high of live entries grows the entry table.

#include <cstdint>
#include <vector>

#include "engine/core/vector_math.h"

namespace Halcyon::Enemy {

class EnemyBehavior;

class EnemyIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    explicit EnemyIndex(float cellSize = 2);

    std::uint32_t Add(EnemyBehavior& enemy, engine::Vector2 position, std::uint64_t serial);
    void Move(std::uint32_t slot, engine::Vector2 position);
    void Remove(std::uint32_t slot);
    std::size_t size() const { return live_; }

    // The nearest entry to the point (ties: the smaller serial), or null when empty.
    EnemyBehavior* Closest(engine::Vector2 point) const;
    // Entries within the radius (squared distance <= radius squared), in serial order.
    void InRadius(engine::Vector2 point, float radius, std::vector<EnemyBehavior*>& out) const;

    // The one distance both the index and the scans it stands in for use.
    static float SqrDistance(engine::Vector2 a, engine::Vector2 b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy;
    }

private:
    struct Entry {
        float x = 0, y = 0;
        std::uint64_t serial = 0;
        int cellX = 0, cellY = 0;
        std::uint32_t bucket = 0;
        std::uint32_t previous = kNone, next = kNone;  // the bucket's list
        EnemyBehavior* enemy = nullptr;  // null: a free slot
    };
    struct Best {
        float sqrDistance;
        std::uint64_t serial;
        EnemyBehavior* enemy;
    };

    int CellOf(float v) const;
    std::uint32_t BucketOf(int cellX, int cellY) const;
    void File(std::uint32_t slot);
    void Unfile(std::uint32_t slot);
    void Widen(int cellX, int cellY);
    template <class Visit>
    void VisitCell(int cellX, int cellY, Visit&& visit) const;

    float cellSize_, inverseCell_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> buckets_;  // each bucket's first entry, or kNone
    std::size_t live_ = 0;
    mutable std::vector<Best> found_;  // InRadius's scratch, kept for its capacity
    // Cells ever filed since the index was last empty: the searches go no further.
    int minCellX_ = 0, maxCellX_ = -1, minCellY_ = 0, maxCellY_ = -1;
};

}  // namespace Halcyon::Enemy
