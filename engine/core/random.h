#pragma once
// The global seedable random generator (xoshiro128**). Same seed, same sequence, on every
// platform: headless runs and tests rely on it.

#include <cstdint>

#include "engine/core/vector_math.h"

namespace engine::Random {

void InitState(uint32_t seed);

// Uniform in [0, 1], both ends included.
float value();
// Uniform in [min, max], both ends included; min and max may come in either order.
float Range(float min, float max);
// Uniform in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
Vector2 insideUnitCircle();
Vector3 onUnitSphere();

// The generator's raw 32-bit output, for callers that build their own distributions.
uint32_t NextUInt();

}  // namespace engine::Random
