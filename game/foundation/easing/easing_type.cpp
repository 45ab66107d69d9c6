/*
 * Translates between easing curve numbers and names through one constant table, which is also
 * handed out as a span for reading design data.
 */
#include "game/foundation/easing/easing_type.h"

#include <array>

namespace Halcyon::Easing {
namespace {
// The entry at position i must carry the value i: EasingTypeName finds a name by position, while
// EasingTypeFromName returns the stored value, so an entry out of order would make the two
// disagree.
constexpr std::array<engine::EnumName, kEasingTypeCount> kNames = {{
    {"Linear", 0},       {"QuadIn", 1},      {"QuadOut", 2},      {"QuadOutIn", 3},     {"CubicIn", 4},
    {"CubicOut", 5},     {"CubicInOut", 6},  {"QuartIn", 7},      {"QuartOut", 8},      {"QuartInOut", 9},
    {"QuintIn", 10},     {"QuintOut", 11},   {"QuintInOut", 12},  {"SineIn", 13},       {"SineOut", 14},
    {"SineInOut", 15},   {"CircIn", 16},     {"CircOut", 17},     {"CircInOut", 18},    {"ExpoIn", 19},
    {"ExpoOut", 20},     {"ExpoInOut", 21},  {"ElasticIn", 22},   {"ElasticOut", 23},   {"ElasticInOut", 24},
    {"BackIn", 25},      {"BackOut", 26},    {"BackInOut", 27},   {"BounceIn", 28},     {"BounceOut", 29},
    {"BounceInOut", 30},
}};
}  // namespace

std::span<const engine::EnumName> EnumNames(EasingType) { return kNames; }

std::string_view EasingTypeName(EasingType easingType) {
    int index = static_cast<int>(easingType);
    // The range test comes first, so a number such as -1 or 31 cast to EasingType gives an empty
    // view instead of an index outside the table.
    return index >= 0 && index < kEasingTypeCount ? kNames[static_cast<size_t>(index)].name : std::string_view{};
}

std::optional<EasingType> EasingTypeFromName(std::string_view name) {
    for (const engine::EnumName& entry : kNames)
        if (entry.name == name) return static_cast<EasingType>(entry.value);
    return std::nullopt;
}

}  // namespace Halcyon::Easing
