#include "engine/physics/broad_phase.h"

#include "engine/physics/lanes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine {

void BroadPhase::Begin(float cellSize, size_t maxEntries) {
    cellSize_ = cellSize;
    inverseCell_ = 1 / cellSize;
    smallLimit_ = cellSize * 0.5f;
    if (incoming_.size() < maxEntries) incoming_.resize(maxEntries);
    addedCount_ = 0;
    smallCount_ = 0;
    // One to four buckets per entry keeps shared buckets rare and the table small.
    uint32_t side = std::bit_ceil(std::max(8u, uint32_t(std::ceil(std::sqrt(double(maxEntries))))));
    maskX_ = maskY_ = side - 1;
    shiftY_ = uint32_t(std::countr_zero(side));
    bucketStart_.assign(side * side + 1, 0);  // counts until Build
}

void BroadPhase::Build() {
    // Running ends, then filled back to front: each bucket ends up at its start, in Add order.
    uint32_t buckets = uint32_t(bucketStart_.size() - 1);
    for (uint32_t b = 1; b < buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    bucketStart_[buckets] = smallCount_;
    size_t count = addedCount_;
    entries_.resize(count);
    // Every entry's bounds are written below; only the padding needs bounds that never meet.
    auto pad = [count](std::vector<float>& bounds, float never) {
        bounds.resize(count + kLanes);
        std::fill(bounds.begin() + std::ptrdiff_t(count), bounds.end(), never);
    };
    pad(minX_, INFINITY);
    pad(minY_, INFINITY);
    pad(maxX_, -INFINITY);
    pad(maxY_, -INFINITY);
    uint32_t large = uint32_t(count);
    for (size_t k = count; k-- > 0;) {
        const BroadPhaseEntry& e = incoming_[k];
        uint32_t at = e.bucket == kLarge ? --large : --bucketStart_[e.bucket];
        entries_[at] = e;
        minX_[at] = e.x - e.hx;
        minY_[at] = e.y - e.hy;
        maxX_[at] = e.x + e.hx;
        maxY_[at] = e.y + e.hy;
    }
}

namespace {

using lanes::Floats, lanes::Ints, lanes::Load;

// For each four-bit hit mask, the lanes it sets packed to the front, and how many there are.
struct HitLanes {
    alignas(16) int32_t lane[4];
    uint32_t count;
};
constexpr std::array<HitLanes, 16> MakeHitLanes() {
    std::array<HitLanes, 16> table{};
    for (uint32_t mask = 0; mask < 16; ++mask)
        for (int32_t l = 0; l < 4; ++l)
            if (mask >> l & 1) table[mask].lane[table[mask].count++] = l;
    return table;
}
constexpr std::array<HitLanes, 16> kHitLanes = MakeHitLanes();

}  // namespace

// One entry's bounds in every lane, tested against a run of entries a batch at a time.
struct BroadPhase::Probe {
    Floats x0, y0, x1, y1;
    Ints self;
};

void BroadPhase::Grow(size_t atLeast) { pairs_.resize(std::max<size_t>({2 * pairs_.size(), atLeast, 64})); }

inline BroadPhase::IndexPair* BroadPhase::Sweep(const Probe& p, uint32_t from, uint32_t to, IndexPair* out) const {
    const Ints lane{0, 1, 2, 3};
    // Usually a single batch: the loop is taken once, and predicted. Every batch writes four
    // pairs, the hits packed first, and keeps as many as hit: nothing waits on a lane's outcome.
    do {
        Ints hit = (p.x0 <= Load<Floats>(&maxX_[from])) & (Load<Floats>(&minX_[from]) <= p.x1) &
                   (p.y0 <= Load<Floats>(&maxY_[from])) & (Load<Floats>(&minY_[from]) <= p.y1) &
                   (lane < int32_t(to - from));
        const HitLanes& kept = kHitLanes[lanes::Mask(hit)];
        Ints other = Load<Ints>(kept.lane) + int32_t(from);
        Ints low = __builtin_shufflevector(p.self, other, 0, 4, 1, 5);
        Ints high = __builtin_shufflevector(p.self, other, 2, 6, 3, 7);
        std::memcpy(out, &low, sizeof low);
        std::memcpy(out + 2, &high, sizeof high);
        out += kept.count;
        from += kLanes;
    } while (from < to);
    return out;
}

std::span<const BroadPhase::IndexPair> BroadPhase::FindPairs() {
    static_assert(sizeof(IndexPair) == 2 * sizeof(uint32_t));
    uint32_t count = 0;
    // Each small entry against the rest of its bucket and half of the eight neighbouring
    // buckets; the other half pair with it from their side: the next bucket along x and the
    // three above. Away from the table's seam at x = 0 those lie in two runs, its own bucket
    // with the next, and the three above; the row above wraps at the top by itself.
    uint32_t side = maskX_ + 1;
    for (uint32_t i = 0; i < smallCount_; ++i) {
        uint32_t b = entries_[i].bucket, bx = b & maskX_, by = b >> shiftY_;
        uint32_t above = ((by + 1) & maskY_) << shiftY_;
        Probe p = ProbeOf(i);
        if (bx > 0 && bx + 1 < side) {
            uint32_t ownEnd = bucketStart_[b + 2];
            uint32_t aboveStart = bucketStart_[above + bx - 1], aboveEnd = bucketStart_[above + bx + 2];
            IndexPair* out = Reserve(count, (ownEnd - i) + (aboveEnd - aboveStart) + 2 * kLanes);
            out = Sweep(p, i + 1, ownEnd, out);
            count = uint32_t(Sweep(p, aboveStart, aboveEnd, out) - pairs_.data());
            continue;
        }
        // At the seam: the same buckets, one at a time, x wrapped.
        auto sweep = [&](uint32_t from, uint32_t to) {
            count = uint32_t(Sweep(p, from, to, Reserve(count, to - from + kLanes)) - pairs_.data());
        };
        sweep(i + 1, bucketStart_[b + 1]);
        uint32_t next = (b - bx) + ((bx + 1) & maskX_);
        sweep(bucketStart_[next], bucketStart_[next + 1]);
        for (uint32_t x : {bx - 1, bx, bx + 1}) {
            uint32_t n = above + (x & maskX_);
            sweep(bucketStart_[n], bucketStart_[n + 1]);
        }
    }
    for (uint32_t i = smallCount_; i < entries_.size(); ++i) {
        VisitSmallInBounds(minX_[i], minY_[i], maxX_[i], maxY_[i], [&](uint32_t j) {
            if (Overlap(j, minX_[i], minY_[i], maxX_[i], maxY_[i])) *Reserve(count++, 1) = {i, j};
            return true;
        });
        uint32_t end = uint32_t(entries_.size());
        count = uint32_t(Sweep(ProbeOf(i), i + 1, end, Reserve(count, end - i + kLanes)) - pairs_.data());
    }
    return {pairs_.data(), count};
}

inline BroadPhase::Probe BroadPhase::ProbeOf(uint32_t i) const {
    return {Floats{} + minX_[i], Floats{} + minY_[i], Floats{} + maxX_[i], Floats{} + maxY_[i], lanes::Ints{} + int32_t(i)};
}

}  // namespace engine
