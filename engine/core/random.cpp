#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine::Random {
namespace {

uint32_t g_state[4] = {1, 2, 3, 4};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// SplitMix32 spreads a small seed over the whole state, so seeds 1 and 2 look unrelated.
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void InitState(uint32_t seed) {
    for (uint32_t& s : g_state) s = SplitMix(seed);
    if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0) g_state[0] = 1;
}

uint32_t NextUInt() {
    uint32_t result = Rotl(g_state[1] * 5, 7) * 9;
    uint32_t t = g_state[1] << 9;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 11);
    return result;
}

float value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float Range(float min, float max) { return min + (max - min) * value(); }

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

Vector2 insideUnitCircle() {
    // The square root keeps points uniform over the area rather than bunched at the centre.
    float radius = std::sqrt(value());
    float angle = value() * 2 * kPi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace engine::Random
