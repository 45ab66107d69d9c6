/*
 * Expands a seed and a stream id into four words of state, then derives floats, integers and
 * points from successive 32-bit outputs. The purpose streams are file-level objects, each with its
 * own state, so a draw from one leaves the others alone. Reordering or adding draws within a
 * stream changes the results that follow.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// SplitMix32 spreads a small seed over the whole state, so seeds 1 and 2 look unrelated.
uint32_t SplitMix(uint32_t& x) {
    // Advances the caller's x, so repeated calls yield different words.
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// Ids start at 1, which keeps these streams apart from a RandomStream left at its default id 0.
enum Purpose : uint32_t { kSpawning = 1, kLoot, kGameplay, kEffects, kUi };

RandomStream g_spawning(1, kSpawning), g_loot(1, kLoot), g_gameplay(1, kGameplay), g_effects(1, kEffects),
    g_ui(1, kUi);

}  // namespace

void RandomStream::InitState(uint32_t seed, uint32_t streamId) {
    uint32_t id = streamId * 0x632BE5ABu;
    for (uint32_t& s : state_) s = SplitMix(seed) ^ SplitMix(id);
    // An all-zero state would only ever produce zeros, since shifts, rotations and XORs cannot
    // leave it.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomStream::NextUInt() {
    // The output comes from the state before this step's update.
    uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float RandomStream::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, because the span can exceed the int range, as from -2^31 to 2^31 - 1.
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    // Scales the draw without a modulo: for Range(3, 7) the span is 4, and a draw of 2^31 gives
    // 2^33 >> 32 = 2, so the result is 5.
    return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

Vector2 RandomStream::insideUnitCircle() {
    // The square root keeps points uniform over the area rather than bunched at the centre.
    float radius = std::sqrt(value());
    float angle = value() * 2 * kPi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomStream::onUnitSphere() {
    // Equal bands of z cover equal areas of a sphere, so a uniform z does not crowd the poles.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

namespace Random {

void InitState(uint32_t seed) {
    g_spawning.InitState(seed, kSpawning);
    g_loot.InitState(seed, kLoot);
    g_gameplay.InitState(seed, kGameplay);
    g_effects.InitState(seed, kEffects);
    g_ui.InitState(seed, kUi);
}

RandomStream& spawning() { return g_spawning; }
RandomStream& loot() { return g_loot; }
RandomStream& gameplay() { return g_gameplay; }
RandomStream& effects() { return g_effects; }
RandomStream& ui() { return g_ui; }

}  // namespace Random
}  // namespace engine
