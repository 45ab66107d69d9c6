#pragma once
// The templates the boss fights build their attacks from: a straight enemy shot (a red-orange
// ember), a wavy one (a violet wisp; its owner calls SetSine after Init) and the ground's warning
// circle, which the stage keeps in its pool named "Warning Circle".

#include "engine/core/prefab.h"

namespace Halcyon::Bossfight {

inline constexpr const char* kEnemyProjectileTemplate = "Enemy Projectile";
inline constexpr const char* kWavyEnemyProjectileTemplate = "Wavy Enemy Projectile";
inline constexpr const char* kWarningCircleTemplate = "Warning Circle";
inline constexpr const char* kWarningCirclePool = "Warning Circle";

engine::Prefab BuildEnemyProjectileTemplate();
engine::Prefab BuildWavyEnemyProjectileTemplate();
engine::Prefab BuildWarningCircleTemplate();

}  // namespace Halcyon::Bossfight
