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
// allocates nothing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vector_math.h"

namespace engine {

struct BroadPhaseEntry {
    float x = 0, y = 0;    // centre of the bounds
    float hx = 0, hy = 0;  // half extents of the bounds
    int32_t cellX = 0, cellY = 0;  // set by Build
    // Carried for the caller, not read here.
    uint32_t collider = 0;
    uint32_t body = 0;
    uint32_t bits = 0;
    float inverseMass = 0;
    Vector2 intent{}, moved{};
};

class BroadPhase {
public:
    // Starts a new build; entries are added with Add and indexed by Build.
    void Begin(float cellSize);
    void Add(const BroadPhaseEntry& entry) { incoming_.push_back(entry); }
    void Build();

    // Entries in grid order; pair callbacks and queries name entries by index into this.
    std::span<const BroadPhaseEntry> entries() const { return entries_; }

    // Calls pair(i, j) for every two entries whose bounds overlap, each pair once.
    template <class Pair>
    void ForEachPair(Pair&& pair) const;

    // Calls visit(i) for every entry whose bounds overlap the box [min, max]; stops when visit
    // returns false.
    template <class Visit>
    void ForEachInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const;

private:
    // The bounds alone, in grid order: the pair tests read nothing else, so they stream.
    struct Bounds {
        float x, y, hx, hy;
    };
    static bool Overlap(const Bounds& a, const Bounds& b) {
        return (std::fabs(a.x - b.x) <= a.hx + b.hx) & (std::fabs(a.y - b.y) <= a.hy + b.hy);
    }
    uint32_t Bucket(int32_t cx, int32_t cy) const {
        return (uint32_t(cx) & maskX_) | ((uint32_t(cy) & maskY_) << shiftY_);
    }
    int32_t CellOf(float v) const {
        // floor without a library call (x86-64 has no floor instruction before SSE4.1);
        // kept in range, NaN included, so the conversion is defined.
        float scaled = v * inverseCell_;
        if (!(scaled > -1e9f)) scaled = -1e9f;
        if (!(scaled < 1e9f)) scaled = 1e9f;
        int32_t truncated = int32_t(scaled);
        return truncated - (scaled < float(truncated));
    }
    template <class Visit>
    bool VisitCell(int32_t cx, int32_t cy, Visit&& visit) const;
    template <class Visit>
    bool VisitSmallInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const;

    float cellSize_ = 1, inverseCell_ = 1;
    uint32_t maskX_ = 0, maskY_ = 0, shiftY_ = 0;
    std::vector<BroadPhaseEntry> incoming_;
    std::vector<BroadPhaseEntry> entries_;  // small ones by bucket, then the large ones
    std::vector<Bounds> bounds_;            // of entries_, index for index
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

template <class Pair>
void BroadPhase::ForEachPair(Pair&& pair) const {
    // Entry i against the entries [from, to). The tests are gathered without a branch each (most
    // go either way at random), then the hits are paired. Entries of distant cells that share
    // a bucket fail the bounds test like any far entry, so cells need no comparing here.
    auto sweep = [&](uint32_t i, uint32_t from, uint32_t to) {
        constexpr uint32_t kBatch = 32;
        uint32_t hits[kBatch];
        const Bounds a = bounds_[i];
        while (from < to) {
            uint32_t n = 0, stop = std::min(to, from + kBatch);
            for (uint32_t j = from; j < stop; ++j) {
                hits[n] = j;
                n += Overlap(a, bounds_[j]);
            }
            for (uint32_t k = 0; k < n; ++k) pair(i, hits[k]);
            from = stop;
        }
    };
    uint32_t side = maskX_ + 1;
    for (uint32_t begin = 0; begin < smallCount_;) {
        const BroadPhaseEntry& first = entries_[begin];
        uint32_t bx = uint32_t(first.cellX) & maskX_, by = uint32_t(first.cellY) & maskY_;
        uint32_t b = bx | (by << shiftY_);
        uint32_t end = bucketStart_[b + 1];
        // This bucket with itself and half of its eight neighbours; the other half pair with it
        // from their side.
        if (bx > 0 && bx + 1 < side && by + 1 < side) {
            // Inside the table those are two runs: this bucket and the next (x + 1), and the
            // three above.
            uint32_t nextEnd = bucketStart_[b + 2];
            uint32_t aboveBegin = bucketStart_[b + side - 1], aboveEnd = bucketStart_[b + side + 2];
            for (uint32_t i = begin; i < end; ++i) {
                sweep(i, i + 1, nextEnd);
                sweep(i, aboveBegin, aboveEnd);
            }
        } else {
            constexpr int32_t kNeighbours[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
            for (uint32_t i = begin; i < end; ++i) {
                sweep(i, i + 1, end);
                for (auto& n : kNeighbours) {
                    uint32_t nb = Bucket(int32_t(bx) + n[0], int32_t(by) + n[1]);
                    sweep(i, bucketStart_[nb], bucketStart_[nb + 1]);
                }
            }
        }
        begin = end;
    }
    for (uint32_t i = smallCount_; i < entries_.size(); ++i) {
        const Bounds& big = bounds_[i];
        VisitSmallInBounds(big.x - big.hx, big.y - big.hy, big.x + big.hx, big.y + big.hy, [&](uint32_t j) {
            if (Overlap(big, bounds_[j])) pair(i, j);
            return true;
        });
        sweep(i, i + 1, uint32_t(entries_.size()));
    }
}

template <class Visit>
void BroadPhase::ForEachInBounds(float minX, float minY, float maxX, float maxY, Visit&& visit) const {
    Bounds box{(minX + maxX) / 2, (minY + maxY) / 2, (maxX - minX) / 2, (maxY - minY) / 2};
    auto overlapping = [&](uint32_t i) { return !Overlap(box, bounds_[i]) || visit(i); };
    if (!VisitSmallInBounds(minX, minY, maxX, maxY, overlapping)) return;
    for (uint32_t i = smallCount_; i < entries_.size(); ++i)
        if (!overlapping(i)) return;
}

}  // namespace engine
