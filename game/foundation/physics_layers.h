#pragma once
// The game's physics layers, in one place so that templates and queries agree on them.

namespace Halcyon::Layers {

inline constexpr int kEnemy = 8;

}  // namespace Halcyon::Layers
