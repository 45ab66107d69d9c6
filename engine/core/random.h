#pragma once
// Seedable random numbers (xoshiro128**): same seed, same sequence, on every platform; headless
// runs and tests rely on it.
//
// The game draws from one stream per purpose, never from a shared one, so that work of one kind
// never shifts the numbers of another: an extra particle or a menu animation leaves every spawn,
// drop and level-up draw of a seeded run where it was. The Runtime seeds them all from its seed.
//
//   engine::Random::spawning()  where, when and which enemies come (waves, spawner)
//   engine::Random::loot()      drops, chest contents, level-up and reward draws
//   engine::Random::gameplay()  every other roll that changes the run: targets, attacks, patterns
//   engine::Random::effects()   looks and sounds only: particles, pitch and volume, shakes
//   engine::Random::ui()        menus, windows and their animations
//
// Anything else (a test, a tool, a development scene) keeps a RandomStream of its own.

#include <cstdint>

#include "engine/core/vector_math.h"

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 1, uint32_t streamId = 0) { InitState(seed, streamId); }

    // Streams of one seed with different ids are unrelated, as are neighbouring seeds.
    void InitState(uint32_t seed, uint32_t streamId = 0);

    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max], both ends included; min and max may come in either order.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();

    // The raw 32-bit output, for callers that build their own distributions.
    uint32_t NextUInt();

private:
    uint32_t state_[4];
};

namespace Random {

// Seeds every purpose stream from one seed.
void InitState(uint32_t seed);

RandomStream& spawning();
RandomStream& loot();
RandomStream& gameplay();
RandomStream& effects();
RandomStream& ui();

}  // namespace Random
}  // namespace engine
