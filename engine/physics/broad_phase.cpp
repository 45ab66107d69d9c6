#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <bit>

namespace engine {

void BroadPhase::Begin(float cellSize) {
    cellSize_ = cellSize;
    inverseCell_ = 1 / cellSize;
    incoming_.clear();
}

void BroadPhase::Build() {
    float limit = cellSize_ * 0.5f;
    auto isSmall = [limit](const BroadPhaseEntry& e) { return e.hx <= limit && e.hy <= limit; };
    smallCount_ = 0;
    for (BroadPhaseEntry& e : incoming_) {
        e.cellX = CellOf(e.x);
        e.cellY = CellOf(e.y);
        smallCount_ += isSmall(e);
    }
    // One to four buckets per small entry.
    uint32_t side = std::bit_ceil(std::max(8u, uint32_t(std::ceil(std::sqrt(double(smallCount_))))));
    maskX_ = maskY_ = side - 1;
    shiftY_ = uint32_t(std::countr_zero(side));
    uint32_t buckets = side * side;
    bucketStart_.assign(buckets + 1, 0);
    for (const BroadPhaseEntry& e : incoming_)
        if (isSmall(e)) ++bucketStart_[Bucket(e.cellX, e.cellY)];
    // Running ends, then filled back to front: each bucket ends up at its start, in Add order.
    for (uint32_t b = 1; b < buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    bucketStart_[buckets] = smallCount_;
    entries_.resize(incoming_.size());
    bounds_.resize(incoming_.size());
    uint32_t large = uint32_t(incoming_.size());
    for (size_t k = incoming_.size(); k-- > 0;) {
        const BroadPhaseEntry& e = incoming_[k];
        uint32_t at = isSmall(e) ? --bucketStart_[Bucket(e.cellX, e.cellY)] : --large;
        entries_[at] = e;
        bounds_[at] = {e.x, e.y, e.hx, e.hy};
    }
}

}  // namespace engine
