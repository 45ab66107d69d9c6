#pragma once
// The game's 32-bit hash of a name, over its UTF-16 code units: two accumulators start at 5381
// and take alternate units (first, third, ... to h1; second, fourth, ... to h2) as
// acc = acc * 33 ^ unit; the hash is h1 + h2 * 1566083941, all on 32 bits with wrap-around. A
// unit of value 0 ends the walk, as the end of the text does. It keys save records, sounds and
// named pools; constexpr, so class-wide `..._HASH` constants cost nothing at run time.

#include <cstdint>
#include <string_view>

#include "engine/serialization/utf16.h"

namespace Halcyon::Save {

constexpr std::int32_t StringHash(std::string_view name) {
    std::uint32_t h1 = 5381, h2 = 5381;
    bool second = false, ended = false;
    engine::ForEachUtf16Unit(name, [&](char16_t unit) {
        if (ended || unit == 0) {
            ended = true;
            return;
        }
        std::uint32_t& acc = second ? h2 : h1;
        acc = (acc * 33) ^ unit;
        second = !second;
    });
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace Halcyon::Save
