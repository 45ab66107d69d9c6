#pragma once
// EasingType: the 31 easing curves. Design data stores them by number, so the numbering is fixed;
// names are accepted on read as well (see EasingFunctions for the curves themselves).

#include <optional>
#include <span>
#include <string_view>

#include "engine/serialization/record_text.h"

namespace Halcyon::Easing {

enum class EasingType : int {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadOutIn = 3,
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    QuartIn = 7,
    QuartOut = 8,
    QuartInOut = 9,
    QuintIn = 10,
    QuintOut = 11,
    QuintInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    CircIn = 16,
    CircOut = 17,
    CircInOut = 18,
    ExpoIn = 19,
    ExpoOut = 20,
    ExpoInOut = 21,
    ElasticIn = 22,
    ElasticOut = 23,
    ElasticInOut = 24,
    BackIn = 25,
    BackOut = 26,
    BackInOut = 27,
    BounceIn = 28,
    BounceOut = 29,
    BounceInOut = 30,
};

inline constexpr int kEasingTypeCount = 31;

// For design data, which may name a curve or give its number.
std::span<const engine::EnumName> EnumNames(EasingType);
// "QuadIn" for EasingType::QuadIn; empty for a value outside 0..30.
std::string_view EasingTypeName(EasingType easingType);
// The kind of that name (exact spelling), or nothing.
std::optional<EasingType> EasingTypeFromName(std::string_view name);

}  // namespace Halcyon::Easing
