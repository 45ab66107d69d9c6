#pragma once
// EnumerableExtensions: uniform random picks from a collection, drawn from the stream the caller
// names (engine::Random's purpose streams: loot() for a level-up draw, effects() for a sound's
// clip), so seeded runs repeat and cosmetic picks never shift gameplay ones.
//
// Random counts the collection, draws an index in 0..count-1 and returns a copy of that element;
// an empty collection gives the element type's empty value. PopRandom removes the element it
// returns (later ones move up); an empty list is a caller's error, logged, and gives the empty
// value too.

#include <iterator>
#include <ranges>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Halcyon::Extensions::EnumerableExtensions {

template <std::ranges::forward_range Collection>
std::ranges::range_value_t<Collection> Random(const Collection& collection, engine::RandomStream& random) {
    auto count = std::ranges::distance(collection);
    if (count <= 0) return {};
    int index = random.Range(0, static_cast<int>(count));
    return *std::ranges::next(std::ranges::begin(collection), index);
}

template <class List>
typename List::value_type PopRandom(List& list, engine::RandomStream& random) {
    if (list.empty()) {
        engine::Log::Error("PopRandom was called on an empty list");
        return {};
    }
    auto at = list.begin() + random.Range(0, static_cast<int>(list.size()));
    typename List::value_type element = std::move(*at);
    list.erase(at);
    return element;
}

}  // namespace Halcyon::Extensions::EnumerableExtensions
