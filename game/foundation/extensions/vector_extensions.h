/*
 * Builds new vectors from arguments taken by value, so the caller's vector never changes and the
 * result must be used. The functions are constexpr and so can serve in constant expressions.
 */
#pragma once
// VectorExtensions: one component of a vector replaced, or two of them taken.

#include "engine/core/vector_math.h"

namespace Halcyon::Extensions::VectorExtensions {

constexpr engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }
// The z component lands in the result's y: (1, 2, 3) gives (1, 3).
constexpr engine::Vector2 XZ(engine::Vector3 v) { return {v.x, v.z}; }
constexpr engine::Vector2 YZ(engine::Vector3 v) { return {v.y, v.z}; }

constexpr engine::Vector3 SetX(engine::Vector3 v, float value) { return {value, v.y, v.z}; }
constexpr engine::Vector3 SetY(engine::Vector3 v, float value) { return {v.x, value, v.z}; }
constexpr engine::Vector3 SetZ(engine::Vector3 v, float value) { return {v.x, v.y, value}; }

constexpr engine::Vector2 SetX(engine::Vector2 v, float value) { return {value, v.y}; }
constexpr engine::Vector2 SetY(engine::Vector2 v, float value) { return {v.x, value}; }

}  // namespace Halcyon::Extensions::VectorExtensions
