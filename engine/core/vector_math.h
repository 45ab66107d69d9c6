/*
 * Value types that own no memory and share no state: operators and helpers return new values, and
 * only the compound assignments change their operand. Interpolation comes in pairs, where Lerp
 * clamps t to 0..1 and LerpUnclamped extrapolates beyond the ends. Angles are degrees at the
 * interface and become radians only around the trigonometric calls. Equality on the types is
 * exact, while Mathf::Approximately is the tolerant comparison for scalars. Vector2 and Vector3
 * convert into each other implicitly, so a mixed expression compiles but may lose z.
 */
#pragma once
// Small value types shared by every module: 2D/3D vectors, colours, rectangles and the scalar
// helpers game code expects. All single precision, as the game's data is.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero, so a caller whose divisor may be zero tests it first, as
    // MoveTowards does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, so results of different calculations may differ in the last bit
    // and compare unequal.
    constexpr bool operator==(const Vector2&) const = default;

    // Enough for comparing lengths, without the cost of the square root.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero for a (near) zero vector, as engines do, so callers need no special case.
    Vector2 normalized() const {
        float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8); (0.000003, 0.000004) is below the threshold
        // and gives zero instead of an amplified rounding error.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // A t of 1.5 therefore ends at b rather than beyond it.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself when it is within reach prevents overshoot and lets callers
        // test for arrival with ==. From (0, 0) to (3, 4) with maxDelta 1 the result is (0.6,
        // 0.8). The test for m == 0 matters when maxDelta is negative, where the first test fails
        // and d / m would divide by zero.
        return (m <= maxDelta || m == 0) ? target : current + d / m * maxDelta;
    }
    // Counter-clockwise rotation by degrees.
    static Vector2 Rotate(Vector2 v, float degrees) {
        // Positive degrees turn +x towards +y: (1, 0) rotated by 90 gives (0, 1), apart from
        // rounding.
        float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    // Signed angle in degrees from a to b, in (-180, 180].
    static float SignedAngle(Vector2 a, Vector2 b) {
        // The cross product acts as the sine and the dot product as the cosine, both scaled by the
        // same lengths, so neither vector needs normalizing. From (1, 0) to (0, 1) this is
        // atan2(1, 0), or 90; swapping the arguments gives -90.
        return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * kRad2Deg;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit, as engines allow
    // Drops z silently: Vector2::Distance between (0, 0, 0) and (3, 4, 12) is 5, while
    // Vector3::Distance is 13.
    constexpr operator Vector2() const { return {x, y}; }    // NOLINT

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Multiplies component by component and returns a vector, unlike Dot.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Linear RGBA in 0..1, as authored.
struct Color {
    // The default is opaque white, the neutral value for multiplication.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; WithAlpha changes alpha alone. None of the operators clamp, so results can
    // leave 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return LerpUnclamped(x, y, t);
    }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBBAA, the way colours are written in design data.
    static constexpr Color FromHex(uint32_t rgba) {
        // Dividing by 255 maps 0xFF to exactly 1: 0xFF8000FF becomes (1, 0.502, 0, 1), rounded.
        return {float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
                float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so a blend from it also darkens: halfway to white is 0.5 in all four
    // channels.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
};

// (x, y) is the corner with the smallest coordinates; Contains and Overlaps expect width and
// height not to be negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Minimum edges are inside and maximum edges outside, so a point on the border shared by two
    // adjoining rectangles belongs to just one of them.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that rectangles which only touch do not overlap, such as x
        // ranges 0..2 and 2..4.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. Descending ranges work too: a = 10, b = 0, v =
// 2.5 gives -7.5 / -10 = 0.75.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // copysign points the step at the target: from 5 towards 2 with maxDelta 1 the result is 4.
    return std::fabs(target - current) <= maxDelta ? target : current + std::copysign(maxDelta, target - current);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, and stays at 1e-6 for
    // values below 1, where a purely relative one would shrink to nothing.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Angle in degrees of a direction, counter-clockwise from +x.
inline float Angle(Vector2 direction) { return std::atan2(direction.y, direction.x) * kRad2Deg; }
}  // namespace Mathf

}  // namespace engine
