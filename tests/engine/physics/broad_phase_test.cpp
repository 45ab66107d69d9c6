/*
 * Checks the grid's pairs and box queries against a brute-force search over the same entries.
 * Build loads a Scene into grid_ through Begin, Add and Build, in that order. The grid answers
 * with indexes into its own reordered entries, and Name turns these back into collider numbers,
 * which are the entries' places in the Scene. Both sides can then be sorted and compared.
 */
#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace engine {
namespace {

// Entries are centres with half sizes, and boxes that just touch count as overlapping. Comparisons
// with NaN are false, so an entry with a NaN centre overlaps nothing.
bool BoundsOverlap(const BroadPhaseEntry& a, const BroadPhaseEntry& b) {
    return std::fabs(a.x - b.x) <= a.hx + b.hx && std::fabs(a.y - b.y) <= a.hy + b.hy;
}

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

// Puts the smaller number first and sorts, but keeps duplicates: if (2, 5) and (5, 2) were both
// found, (2, 5) would stand twice and the comparison would fail. That is what proves "exactly
// once".
Pairs Ordered(Pairs pairs) {
    for (auto& p : pairs)
        if (p.first > p.second) std::swap(p.first, p.second);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Entries named by their `collider` field, which the grid carries but reorders.
struct Scene {
    std::vector<BroadPhaseEntry> entries;

    void Add(float x, float y, float hx, float hy) {
        // size() is read before the entry goes in, so the number is the index the entry is about
        // to get.
        entries.push_back({.x = x, .y = y, .hx = hx, .hy = hy, .collider = uint32_t(entries.size())});
    }
    // With i < j and both rising, the result is already in the form that Ordered gives.
    Pairs BruteForcePairs() const {
        Pairs out;
        for (uint32_t i = 0; i < entries.size(); ++i)
            for (uint32_t j = i + 1; j < entries.size(); ++j)
                if (BoundsOverlap(entries[i], entries[j])) out.push_back({i, j});
        return out;
    }
};

// A cluster, a few entries much larger than a cell (one wider than the whole table), and
// some far enough away that their cells share buckets with the cluster's.
Scene MixedScene(int count) {
    Scene s;
    // Seeded by the count, so a failing scene can be built again from its size alone.
    RandomStream random{uint32_t(count)};
    for (int i = 0; i < count; ++i) {
        float x = random.Range(-10.0f, 10.0f), y = random.Range(-10.0f, 10.0f);
        if (i % 7 == 0) x += 1000;
        if (i % 13 == 0)
            s.Add(x, y, random.Range(0.6f, 4.0f), random.Range(0.1f, 2.0f));
        else
            s.Add(x, y, random.Range(0.01f, 0.5f), random.Range(0.01f, 0.5f));
    }
    s.Add(0, 0, 60, 0.2f);  // a wall across everything
    s.Add(1000, 0, 0.5f, 0.5f);  // exactly on a cell corner
    s.Add(0, 0, 0.5f, 0.5f);
    return s;
}

class BroadPhaseTest : public ::testing::Test {
protected:
    void Build(const Scene& scene, float cellSize = 1) {
        grid_.Begin(cellSize, scene.entries.size());
        // Add returns the stored entry, so the collider number is written before Build moves the
        // entries about.
        for (const BroadPhaseEntry& e : scene.entries) grid_.Add(e.x, e.y, e.hx, e.hy).collider = e.collider;
        grid_.Build();
    }
    uint32_t Name(uint32_t index) const { return grid_.entries()[index].collider; }
    Pairs FoundPairs() {
        Pairs found;
        for (auto [i, j] : grid_.FindPairs()) found.push_back({Name(i), Name(j)});
        return found;
    }
    BroadPhase grid_;
};

TEST_F(BroadPhaseTest, FindsEveryOverlappingPairExactlyOnce) {
    for (int round = 0; round < 20; ++round) {
        // From 20 to 780 random entries, plus the three fixed ones of MixedScene. The cell size
        // alternates between 0.5 and 1, so the same kinds of entries cover different numbers of
        // cells.
        Scene scene = MixedScene(20 + round * 40);
        Build(scene, round % 2 ? 1.0f : 0.5f);
        ASSERT_EQ(Ordered(FoundPairs()), scene.BruteForcePairs()) << "round " << round;
    }
}

// Cells are clamped far out, and a NaN centre lands in a cell too: pairs still follow bounds.
TEST_F(BroadPhaseTest, FarAndInvalidCentresPairByTheirBounds) {
    Scene scene;
    scene.Add(1e12f, 0, 0.4f, 0.4f);
    scene.Add(1e12f, 0.5f, 0.4f, 0.4f);
    scene.Add(-1e12f, -1e12f, 0.4f, 0.4f);
    scene.Add(-1e12f, -1e12f, 0.3f, 0.3f);
    scene.Add(NAN, 0, 0.4f, 0.4f);
    scene.Add(0, NAN, 0.4f, 0.4f);
    scene.Add(0, 0, 0.4f, 0.4f);
    Build(scene);
    // Spelled out by hand, so the brute force is tested here too. Entries 0 and 1 are 0.5 apart in
    // y, within 0.4 + 0.4; 2 and 3 share a centre; 4 and 5 have a NaN; 6 has no valid neighbour.
    ASSERT_EQ(scene.BruteForcePairs(), (Pairs{{0, 1}, {2, 3}}));
    EXPECT_EQ(Ordered(FoundPairs()), scene.BruteForcePairs());
}

TEST_F(BroadPhaseTest, BoundsQueriesFindEachOverlappingEntryOnce) {
    Scene scene = MixedScene(300);
    Build(scene);
    struct Box {
        float minX, minY, maxX, maxY;
    };
    const Box boxes[] = {
        {-0.1f, -0.1f, 0.1f, 0.1f},    // small
        {-3, -3, 3, 3},                 // a few cells
        {-40, -0.5f, 40, 0.5f},         // wider than the table: cells wrap onto shared buckets
        {-2000, -2000, 2000, 2000},     // everything
        {990, -10, 1010, 10},           // the far group
        {500, 500, 501, 501},           // nothing
    };
    for (const Box& b : boxes) {
        // Turns corners into a centre and half sizes so that BoundsOverlap can serve as the
        // reference: the far box from (990, -10) to (1010, 10) becomes (1000, 0) with half sizes
        // 10.
        BroadPhaseEntry probe{.x = (b.minX + b.maxX) / 2, .y = (b.minY + b.maxY) / 2, .hx = (b.maxX - b.minX) / 2,
                              .hy = (b.maxY - b.minY) / 2};
        std::vector<uint32_t> expected, found;
        for (const BroadPhaseEntry& e : scene.entries)
            if (BoundsOverlap(probe, e)) expected.push_back(e.collider);
        grid_.ForEachInBounds(b.minX, b.minY, b.maxX, b.maxY, [&](uint32_t i) {
            found.push_back(Name(i));
            // True asks for the next entry; false would end the query.
            return true;
        });
        // The expected list is already in rising order, since the scene's entries are visited by
        // number. A repeated hit survives the sort and fails the comparison.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "box from " << b.minX << "," << b.minY;
    }
}

TEST_F(BroadPhaseTest, QueriesStopWhenAskedAndEmptyGridsAnswerNothing) {
    Build(Scene{});
    int visits = 0;
    visits += int(grid_.FindPairs().size());
    grid_.ForEachInBounds(-1e6f, -1e6f, 1e6f, 1e6f, [&](uint32_t) { return bool(++visits); });
    EXPECT_EQ(visits, 0);

    Build(MixedScene(100));
    // The count is still 0 from the empty grid. The callback says true at 1 and 2 and false at 3,
    // so a fourth visit would show that the query ran on.
    grid_.ForEachInBounds(-2000, -2000, 2000, 2000, [&](uint32_t) { return ++visits < 3; });
    EXPECT_EQ(visits, 3);
}

}  // namespace
}  // namespace engine
