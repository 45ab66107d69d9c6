#pragma once
// ColorExtensions: alpha changes that keep a colour's red, green and blue.

#include "engine/core/vector_math.h"

namespace engine::ui {
class Graphic;
}

namespace Halcyon::Extensions::ColorExtensions {

constexpr engine::Color SetAlpha(engine::Color color, float aValue) { return color.WithAlpha(aValue); }

// The graphic's colour with its current red, green and blue and alpha a.
engine::ui::Graphic& SetAlpha(engine::ui::Graphic& graphic, float a);

}  // namespace Halcyon::Extensions::ColorExtensions
