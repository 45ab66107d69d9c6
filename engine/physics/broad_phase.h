#pragma once
// The broad phase of the physics world (internal): a uniform grid rebuilt from scratch every
// fixed step, which finds every pair of entries whose bounds overlap, once.
//
// An entry no larger than a cell is filed under the one cell holding its centre; two such
// entries can only overlap when their cells are neighbours, so each cell is paired with itself
// and four of its eight neighbours. Larger entries (bosses, fences, area effects) are kept apart
// and look up the cells under their bounds. Cells wrap onto a power-of-two table (x and y
// modulo its width and height) so neighbouring cells sit next to each other in memory; distant
// cells that share a bucket fail the bounds test, and queries tell them apart by coordinates.
// The table is counting-sorted, so building is linear and, once the buffers have grown,
// allocates nothing. Most bounds tests go either way at random, so they are made in fixed
// batches without a branch each and the pairs found are handed out in one run afterwards.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vector_math.h"
#include "engine/physics/lanes.h"

namespace engine {

struct BroadPhaseEntry {
    float x = 0, y = 0;    // centre of the bounds
    float hx = 0, hy = 0;  // half extents of the bounds
    int32_t cellX = 0, cellY = 0;  // set by Add
    uint32_t bucket = 0;           // set by Add
    // Carried for the caller, not read here.
    uint32_t collider = 0;  // dense index
    uint32_t slot = 0;
    uint32_t body = 0;
    uint32_t bits = 0;
    float inverseMass = 0;
    Vector2 intent{}, moved{};
};

class BroadPhase {
public:
    // Starts a new build of at most maxEntries entries, added with Add and indexed by Build.
    void Begin(float cellSize, size_t maxEntries);
    // Files bounds (centre and half extents) and returns their entry, for the caller to fill
    // in what it carries.
    BroadPhaseEntry& Add(float x, float y, float hx, float hy) {
        BroadPhaseEntry& e = incoming_[addedCount_++];
        e.x = x;
        e.y = y;
        e.hx = hx;
        e.hy = hy;
        lanes::Ints cell = lanes::Floor(lanes::Floats{x, y, 0, 0} * inverseCell_);
        e.cellX = cell[0];
        e.cellY = cell[1];
        if (hx <= smallLimit_ && hy <= smallLimit_) {
            e.bucket = Bucket(e.cellX, e.cellY);
            ++bucketStart_[e.bucket];
            ++smallCount_;
        } else {
            e.bucket = kLarge;
        }
        return e;
    }
    void Build();

    // Entries in grid order; pair callbacks and queries name entries by index into this.
    std::span<const BroadPhaseEntry> entries() const { return entries_; }

    // Every two entries whose bounds overlap, each pair once, as indices into entries().
    struct IndexPair {
        uint32_t first, second;
    };
    std::span<const IndexPair> FindPairs();

    // Calls visit(i) for every entry whose bounds overlap the box [min, max]; stops when visit
    // returns false.
    template <class Visit>
    void ForEachInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const;

private:
    // Entries are tested this many at a time, without a branch per test; the bounds arrays
    // carry as many never-overlapping entries past their end.
    static constexpr uint32_t kLanes = 4;
    bool Overlap(uint32_t i, float minX, float minY, float maxX, float maxY) const {
        return (minX_[i] <= maxX) & (minX <= maxX_[i]) & (minY_[i] <= maxY) & (minY <= maxY_[i]);
    }
    struct Probe;
    Probe ProbeOf(uint32_t i) const;
    // Writes the probed entry paired with each entry of [from, to) whose bounds overlap its own
    // at out, and returns the end of what it wrote; out must have room for to - from + kLanes.
    IndexPair* Sweep(const Probe& probe, uint32_t from, uint32_t to, IndexPair* out) const;
    // Room for `more` pairs past the first `count`.
    IndexPair* Reserve(uint32_t count, uint32_t more) {
        if (pairs_.size() < size_t(count) + more) Grow(size_t(count) + more);
        return pairs_.data() + count;
    }
    void Grow(size_t atLeast);
    uint32_t Bucket(int32_t cx, int32_t cy) const {
        return (uint32_t(cx) & maskX_) | ((uint32_t(cy) & maskY_) << shiftY_);
    }
    int32_t CellOf(float v) const { return lanes::Floor(lanes::Floats{} + v * inverseCell_)[0]; }
    template <class Visit>
    bool VisitCell(int32_t cx, int32_t cy, Visit&& visit) const;
    template <class Visit>
    bool VisitSmallInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const;

    static constexpr uint32_t kLarge = UINT32_MAX;
    float cellSize_ = 1, inverseCell_ = 1, smallLimit_ = 0.5f;
    uint32_t maskX_ = 0, maskY_ = 0, shiftY_ = 0;
    std::vector<BroadPhaseEntry> incoming_;  // sized by Begin; the first addedCount_ are in use
    uint32_t addedCount_ = 0;
    std::vector<BroadPhaseEntry> entries_;  // small ones by bucket, then the large ones
    // Bounds of entries_, index for index, apart from the rest: the tests read nothing else.
    std::vector<float> minX_, minY_, maxX_, maxY_;
    std::vector<IndexPair> pairs_;  // found by FindPairs; grows, never shrinks
    std::vector<uint32_t> bucketStart_;     // buckets + 1 offsets into entries_
    uint32_t smallCount_ = 0;
};

template <class Visit>
bool BroadPhase::VisitCell(int32_t cx, int32_t cy, Visit&& visit) const {
    uint32_t b = Bucket(cx, cy);
    for (uint32_t i = bucketStart_[b], end = bucketStart_[b + 1]; i < end; ++i) {
        const BroadPhaseEntry& e = entries_[i];
        if (e.cellX == cx && e.cellY == cy && !visit(i)) return false;
    }
    return true;
}

template <class Visit>
bool BroadPhase::VisitSmallInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const {
    if (smallCount_ == 0) return true;
    // A small entry reaches at most half a cell beyond the cell of its centre.
    float margin = cellSize_ * 0.5f;
    int32_t x0 = CellOf(minX - margin), x1 = CellOf(maxX + margin);
    int32_t y0 = CellOf(minY - margin), y1 = CellOf(maxY + margin);
    double cells = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
    if (cells > double(bucketStart_.size())) {
        // Wider than the table: one pass over every small entry is cheaper.
        for (uint32_t i = 0; i < smallCount_; ++i)
            if (!visit(i)) return false;
        return true;
    }
    for (int32_t cy = y0; cy <= y1; ++cy)
        for (int32_t cx = x0; cx <= x1; ++cx)
            if (!VisitCell(cx, cy, visit)) return false;
    return true;
}

template <class Visit>
void BroadPhase::ForEachInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const {
    auto overlapping = [&](uint32_t i) { return !Overlap(i, minX, minY, maxX, maxY) || visit(i); };
    if (!VisitSmallInBounds(minX, minY, maxX, maxY, overlapping)) return;
    for (uint32_t i = smallCount_; i < entries_.size(); ++i)
        if (!overlapping(i)) return;
}

}  // namespace engine
