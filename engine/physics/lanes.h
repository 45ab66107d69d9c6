#pragma once
// Four-lane float and integer vectors for the physics hot loops (internal), in the vector
// extension GCC and Clang share: SSE on x86, NEON on ARM. Comparisons give lanes of -1 or 0,
// and nothing here branches, which is the point: the data these tests see goes either way at
// random, and compilers turn scalar selects back into branches.

#include <cstdint>
#include <cstring>

namespace engine::lanes {

using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

template <class Vector, class T>
inline Vector Load(const T* p) {
    Vector v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One bit per lane of a comparison result, lane 0 lowest.
inline uint32_t Mask(Ints hit) {
#if defined(__SSE__)
    return uint32_t(__builtin_ia32_movmskps(Floats(hit)));
#else
    Ints bit{1, 2, 4, 8};
    Ints m = hit & bit;
    return uint32_t(m[0] | m[1] | m[2] | m[3]);
#endif
}

// floor(v) in every lane, kept within +-1e9 (NaN at the low end) so the conversion is defined;
// x86-64 has no floor instruction before SSE4.1.
inline Ints Floor(Floats v) {
    const Floats low = Floats{} - 1e9f, high = Floats{} + 1e9f;
    v = v > low ? v : low;
    v = v < high ? v : high;
    Ints truncated = __builtin_convertvector(v, Ints);
    return truncated + (v < __builtin_convertvector(truncated, Floats));  // -1 where it rounded up
}

// max(v, 0) and min(v, 0) without a branch.
inline float Positive(float v) {
    Floats x = Floats{} + v;
    return Floats(Ints(x) & (x > 0))[0];
}
inline float Negative(float v) {
    Floats x = Floats{} + v;
    return Floats(Ints(x) & (x < 0))[0];
}

}  // namespace engine::lanes
