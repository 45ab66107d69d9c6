#include "game/foundation/easing/easing_type.h"

#include <array>

namespace Halcyon::Easing {
namespace {
constexpr std::array<std::string_view, kEasingTypeCount> kNames = {
    "Linear",     "QuadIn",     "QuadOut",      "QuadOutIn", "CubicIn",   "CubicOut",     "CubicInOut",
    "QuartIn",    "QuartOut",   "QuartInOut",   "QuintIn",   "QuintOut",  "QuintInOut",   "SineIn",
    "SineOut",    "SineInOut",  "CircIn",       "CircOut",   "CircInOut", "ExpoIn",       "ExpoOut",
    "ExpoInOut",  "ElasticIn",  "ElasticOut",   "ElasticInOut", "BackIn", "BackOut",      "BackInOut",
    "BounceIn",   "BounceOut",  "BounceInOut",
};
}  // namespace

std::string_view EasingTypeName(EasingType easingType) {
    int index = static_cast<int>(easingType);
    return index >= 0 && index < kEasingTypeCount ? kNames[static_cast<size_t>(index)] : std::string_view{};
}

std::optional<EasingType> EasingTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<EasingType>(i);
    return std::nullopt;
}

}  // namespace Halcyon::Easing
