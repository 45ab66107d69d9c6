/*
 * Exercises random picks from vectors, maps and linked lists: Random returns an element and leaves
 * the collection alone, while PopRandom also removes it. The caller passes in the random stream,
 * so a fixed seed repeats the picks, and draws on one stream leave another stream's sequence
 * unmoved. On an empty collection both return a default-built value, but only PopRandom logs an
 * error.
 */
#include "game/foundation/extensions/enumerable_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Halcyon::Extensions {
namespace {

using namespace EnumerableExtensions;

class EnumerableExtensionsTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
    engine::RandomStream random_{5};
};

TEST_F(EnumerableExtensionsTest, OneElementListsGiveThatElementAndPopRandomEmptiesThem) {
    std::vector<std::string> one = {"Bell"};
    EXPECT_EQ(Random(one, random_), "Bell");
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(PopRandom(one, random_), "Bell");
    EXPECT_TRUE(one.empty());
}

TEST_F(EnumerableExtensionsTest, EveryElementCanBeDrawnAndNoneOutsideTheCollection) {
    std::vector<int> list = {10, 20, 30, 40};
    // std::map and std::list have no positional indexing like a vector's, so these two cover picks
    // that must step through iterators.
    std::map<int, char> map = {{1, 'a'}, {2, 'b'}, {3, 'c'}};
    std::list<int> sequence = {7, 8, 9};
    std::map<int, int> listHits, mapHits, sequenceHits;
    for (int i = 0; i < 400; ++i) {
        ++listHits[Random(list, random_)];
        ++mapHits[Random(map, random_).first];
        ++sequenceHits[Random(sequence, random_)];
    }
    EXPECT_EQ(listHits.size(), 4u);
    EXPECT_EQ(mapHits.size(), 3u);
    EXPECT_EQ(sequenceHits.size(), 3u);
    // With 400 draws at a chance of 1/4, a count strays by about 8.7 (the root of 400 * 0.25 *
    // 0.75), so 60 lies over four such steps below the mean.
    for (auto [value, hits] : listHits) {
        EXPECT_GT(hits, 60) << value;  // 100 expected of each
        EXPECT_NE(std::find(list.begin(), list.end(), value), list.end());
    }
}

TEST_F(EnumerableExtensionsTest, PopRandomDrawsEachElementOnceInSomeOrder) {
    std::vector<int> list = {1, 2, 3, 4, 5};
    std::vector<int> drawn;
    while (!list.empty()) drawn.push_back(PopRandom(list, random_));
    // Sorting takes the random order out of the comparison, so an element drawn twice or skipped
    // still shows.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(EnumerableExtensionsTest, PicksFollowTheStreamTheyAreGivenSoASeedRepeatsThem) {
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    auto draw = [&](bool withEffects) {
        // Both runs restart from the same seed, so they can differ only through the extra effects
        // draws.
        engine::Random::InitState(42);
        std::vector<int> picks;
        for (int i = 0; i < 10; ++i) {
            if (withEffects) Random(list, engine::Random::effects());  // a sound's clip
            picks.push_back(Random(list, engine::Random::loot()));
        }
        return picks;
    };
    EXPECT_EQ(draw(false), draw(false));
    EXPECT_EQ(draw(true), draw(false)) << "cosmetic picks do not shift the draws";
}

TEST_F(EnumerableExtensionsTest, EmptyCollectionsGiveTheEmptyValueAndAnEmptyPopIsLogged) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    std::vector<std::string> none;
    EXPECT_EQ(Random(none, random_), "");
    EXPECT_EQ(Random(std::map<int, int>{}, random_), (std::pair<const int, int>{0, 0}));
    // Checked before the pop, so the silence is about the two Random calls alone.
    EXPECT_FALSE(log.Contains("empty"));
    EXPECT_EQ(PopRandom(none, random_), "");
    EXPECT_TRUE(log.Contains("PopRandom was called on an empty list", engine::LogLevel::Error));
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Halcyon::Extensions
