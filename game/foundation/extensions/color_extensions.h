#pragma once
// ColorExtensions: alpha changes that keep a colour's red, green and blue.

#include "engine/core/vector_math.h"

namespace Halcyon::Extensions::ColorExtensions {

constexpr engine::Color SetAlpha(engine::Color color, float aValue) { return color.WithAlpha(aValue); }

}  // namespace Halcyon::Extensions::ColorExtensions
