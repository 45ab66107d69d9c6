/*
 * Keeps enemy positions in a hashed grid and answers nearest and within-radius queries from it.
 * Add hands out a slot number, which the caller passes back to Move and Remove until the entry is
 * removed. Filing an entry links it into its cell's bucket and widens the bounds of used cells.
 * Both queries clip their walk to those bounds and read cells through VisitCell.
 */
#include "game/enemies/enemy_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Halcyon::Enemy {
namespace {
constexpr std::uint32_t kBuckets = 4096;  // a power of two
constexpr float kCellLimit = 1e8f;        // keeps far-off or broken positions inside int
// Squared distances are rounded sums: a search stops only once the next ring is clearly beyond.
constexpr float kRingMargin = 0.999f;
}  // namespace

EnemyIndex::EnemyIndex(float cellSize)
    : cellSize_(cellSize), inverseCell_(1 / cellSize), buckets_(kBuckets, kNone) {}

int EnemyIndex::CellOf(float v) const {
    float c = std::floor(v * inverseCell_);
    // The negated test is true for NaN as well as for large negatives, so the cast never sees a
    // value outside int.
    if (!(c > -kCellLimit)) return int(-kCellLimit);  // NaN lands here too
    return int(std::min(c, kCellLimit));
}

std::uint32_t EnemyIndex::BucketOf(int cellX, int cellY) const {
    // The unsigned casts let negative cells wrap predictably, and the mask keeps the low 12 bits:
    // cell (1, 0) gives 73856093 & 4095 = 1117.
    return (std::uint32_t(cellX) * 73856093u ^ std::uint32_t(cellY) * 19349663u) & (kBuckets - 1);
}

void EnemyIndex::Widen(int cellX, int cellY) {
    // A minimum above the maximum marks empty bounds, so the first cell replaces them instead of
    // stretching them from 0.
    if (minCellX_ > maxCellX_) {
        minCellX_ = maxCellX_ = cellX;
        minCellY_ = maxCellY_ = cellY;
        return;
    }
    minCellX_ = std::min(minCellX_, cellX);
    maxCellX_ = std::max(maxCellX_, cellX);
    minCellY_ = std::min(minCellY_, cellY);
    maxCellY_ = std::max(maxCellY_, cellY);
}

void EnemyIndex::File(std::uint32_t slot) {
    Entry& e = entries_[slot];
    e.cellX = CellOf(e.x);
    e.cellY = CellOf(e.y);
    e.bucket = BucketOf(e.cellX, e.cellY);
    std::uint32_t& first = buckets_[e.bucket];
    e.previous = kNone;
    e.next = first;
    // The old head must learn its new neighbour before the bucket's head is overwritten.
    if (first != kNone) entries_[first].previous = slot;
    first = slot;
    Widen(e.cellX, e.cellY);
}

// Works from the stored bucket, not the position, so Move may write the new coordinates first.
void EnemyIndex::Unfile(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.previous != kNone) entries_[e.previous].next = e.next;
    else buckets_[e.bucket] = e.next;
    if (e.next != kNone) entries_[e.next].previous = e.previous;
    e.previous = e.next = kNone;
}

std::uint32_t EnemyIndex::Add(EnemyBehavior& enemy, engine::Vector2 position, std::uint64_t serial) {
    std::uint32_t slot;
    if (free_.empty()) {
        slot = std::uint32_t(entries_.size());
        entries_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    entries_[slot] = {.x = position.x, .y = position.y, .serial = serial, .enemy = &enemy};
    File(slot);
    ++live_;
    return slot;
}

void EnemyIndex::Move(std::uint32_t slot, engine::Vector2 position) {
    Entry& e = entries_[slot];
    e.x = position.x;
    e.y = position.y;
    int cellX = CellOf(e.x), cellY = CellOf(e.y);
    if (cellX == e.cellX && cellY == e.cellY) return;
    Unfile(slot);
    File(slot);
}

// The slot must be live, since it goes straight onto the free list for Add to reuse. The bounds
// never shrink while entries remain; only the last removal resets them to empty.
void EnemyIndex::Remove(std::uint32_t slot) {
    Unfile(slot);
    entries_[slot].enemy = nullptr;
    free_.push_back(slot);
    if (--live_ == 0) {
        minCellX_ = minCellY_ = 0;
        maxCellX_ = maxCellY_ = -1;
    }
}

template <class Visit>
void EnemyIndex::VisitCell(int cellX, int cellY, Visit&& visit) const {
    for (std::uint32_t slot = buckets_[BucketOf(cellX, cellY)]; slot != kNone;) {
        const Entry& e = entries_[slot];
        // Another cell may share this bucket, and without the test its entries would be visited
        // for both cells.
        if (e.cellX == cellX && e.cellY == cellY) visit(e);
        slot = e.next;
    }
}

// Searches square rings of cells outward from the point's own cell, k being the ring's distance in
// cells.
EnemyBehavior* EnemyIndex::Closest(engine::Vector2 point) const {
    if (live_ == 0) return nullptr;
    Best best{std::numeric_limits<float>::infinity(), UINT64_MAX, nullptr};
    auto consider = [&](const Entry& e) {
        float d = SqrDistance({e.x, e.y}, point);
        // The last test takes the first entry visited even if its distance is NaN, which fails
        // both comparisons.
        if (d < best.sqrDistance || (d == best.sqrDistance && e.serial < best.serial) || !best.enemy)
            best = {d, e.serial, e.enemy};
    };
    int cx = CellOf(point.x), cy = CellOf(point.y);
    for (long k = 0;; ++k) {
        long x0 = std::max<long>(cx - k, minCellX_), x1 = std::min<long>(cx + k, maxCellX_);
        // The columns leave out the corners, which the rows already cover.
        long y0 = std::max<long>(cy - k + 1, minCellY_), y1 = std::min<long>(cy + k - 1, maxCellY_);
        auto row = [&](long y) {
            if (y < minCellY_ || y > maxCellY_) return;
            for (long x = x0; x <= x1; ++x) VisitCell(int(x), int(y), consider);
        };
        auto column = [&](long x) {
            if (x < minCellX_ || x > maxCellX_) return;
            for (long y = y0; y <= y1; ++y) VisitCell(int(x), int(y), consider);
        };
        row(cy + k);
        // Ring 0 is a single cell, so the first row alone covers it.
        if (k > 0) {
            row(cy - k);
            column(cx - k);
            column(cx + k);
        }
        // Everything in the next ring lies at least k cells away from the point.
        float nextRing = float(k) * cellSize_;
        // With cells of 2 and k = 1, a best of 3 stops the search (3 < 3.996), but a best of 4
        // goes on, as the next ring could hold a tie with a smaller serial.
        if (best.enemy && best.sqrDistance < nextRing * nextRing * kRingMargin) break;
        // The ring now encloses all used cells, so nothing is left to visit.
        if (cx - k <= minCellX_ && cx + k >= maxCellX_ && cy - k <= minCellY_ && cy + k >= maxCellY_) break;
    }
    return best.enemy;
}

void EnemyIndex::InRadius(engine::Vector2 point, float radius, std::vector<EnemyBehavior*>& out) const {
    out.clear();
    // Only NaN differs from itself, so a NaN radius yields an empty list.
    if (live_ == 0 || !(radius == radius)) return;
    // A negative radius acts as its magnitude: -3 reaches 3 and compares against 9.
    float reach = std::fabs(radius), sqrRadius = radius * radius;
    int x0 = std::max(CellOf(point.x - reach), minCellX_), x1 = std::min(CellOf(point.x + reach), maxCellX_);
    int y0 = std::max(CellOf(point.y - reach), minCellY_), y1 = std::min(CellOf(point.y + reach), maxCellY_);
    // Room for every live enemy, in the scratch and in the caller's list: a blast reaching more
    // than any before then costs nothing, only a crowd larger than any before does.
    found_.clear();
    found_.reserve(live_);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            VisitCell(x, y, [&](const Entry& e) {
                if (SqrDistance({e.x, e.y}, point) <= sqrRadius) found_.push_back({0, e.serial, e.enemy});
            });
    // Entries arrive in cell and bucket order, so sorting restores serial order.
    std::sort(found_.begin(), found_.end(), [](const Best& a, const Best& b) { return a.serial < b.serial; });
    out.reserve(live_);
    for (const Best& b : found_) out.push_back(b.enemy);
}

}  // namespace Halcyon::Enemy
