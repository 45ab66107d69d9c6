#pragma once
// The sprite shader's per-pixel math, written once for the software rasteriser and mirrored
// line by line in the OpenGL backend's GLSL (gl_backend.cpp), which takes its constants from
// here. Colours are premultiplied.
//
//   c  = texel * tint                              tint premultiplied from the vertex colour
//   c.rgb = mix(c.rgb, overlay.rgb * c.a, overlay.a)   "_Overlay": keeps the sprite's shape
//   c *= clamp((n - d (1 + e) + e) / e, 0, 1)      "_Disolve" d, noise n, soft edge width e
//
// The noise is two octaves of value noise over the texture's texels, so the pattern sticks to
// the sprite as it moves and scales; d = 0 keeps every pixel (n >= 0), d = 1 removes every
// pixel (n <= 1).

#include <cmath>
#include <cstdint>

namespace engine::shading {

inline constexpr float kDissolveEdge = 0.1f;
inline constexpr float kNoiseCellLarge = 8.0f;  // texels per lattice cell, first octave
inline constexpr float kNoiseCellSmall = 3.0f;  // second octave
inline constexpr float kNoiseWeightLarge = 0.65f;
inline constexpr float kNoiseOffsetX = 17.0f, kNoiseOffsetY = 31.0f;  // decorrelates the octaves
// Noise coordinates of quads without a texture: their 0..1 coordinates times this.
inline constexpr float kSolidNoiseScale = 64.0f;

inline uint32_t LatticeHash(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x8da6b343u + y * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

inline float Lattice(int x, int y) { return float(LatticeHash(uint32_t(x), uint32_t(y)) >> 8) * (1.0f / 16777216.0f); }

inline float ValueNoise(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    float bottom = a + (b - a) * tx, top = c + (d - c) * tx;
    return bottom + (top - bottom) * ty;
}

// In 0..1, at texel coordinates.
inline float DissolveNoise(float texelX, float texelY) {
    return kNoiseWeightLarge * ValueNoise(texelX / kNoiseCellLarge, texelY / kNoiseCellLarge) +
           (1 - kNoiseWeightLarge) *
               ValueNoise(texelX / kNoiseCellSmall + kNoiseOffsetX, texelY / kNoiseCellSmall + kNoiseOffsetY);
}

// How much of a pixel with noise n survives dissolve d.
inline float DissolveKeep(float n, float d) {
    float k = (n - d * (1 + kDissolveEdge) + kDissolveEdge) / kDissolveEdge;
    return k < 0 ? 0 : (k > 1 ? 1 : k);
}

}  // namespace engine::shading
