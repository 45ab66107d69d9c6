#pragma once
// The boss fences' templates: a round arena and a box, both of the same stone posts. The boss
// catalogue names one of them for each boss type.

#include "engine/core/prefab.h"

namespace Halcyon {

inline constexpr const char* kRoundFenceTemplate = "Round Boss Fence";
inline constexpr const char* kRectFenceTemplate = "Rect Boss Fence";
inline constexpr const char* kFenceLinkTemplate = "Boss Fence Link";

engine::Prefab BuildFenceLinkTemplate();
engine::Prefab BuildRoundFenceTemplate();
engine::Prefab BuildRectFenceTemplate();

}  // namespace Halcyon
