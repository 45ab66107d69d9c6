#pragma once
// The templates the boss fights build their attacks from: a straight enemy shot (a red-orange
// ember), a wavy one (a violet wisp; its owner calls SetSine after Init) and the ground's warning
// circle, which the stage keeps in its pool named "Warning Circle".

#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"

namespace engine {
class GameObject;
}

namespace Halcyon::Bossfight {

class SimpleEnemyProjectileBehavior;

inline constexpr const char* kEnemyProjectileTemplate = "Enemy Projectile";
inline constexpr const char* kWavyEnemyProjectileTemplate = "Wavy Enemy Projectile";
inline constexpr const char* kWarningCircleTemplate = "Warning Circle";
inline constexpr const char* kWarningCirclePool = "Warning Circle";

// A straight shot's look and flight; bosses make their own shots from it.
struct ShotLook {
    const char* sprite;
    float radius;  // of the trigger: the glowing body, not the halo
    float speed, lifetime;
    engine::Color trailHead, trailTail;
};
// A shot template of that look on the enemy projectile layer; `addShot` puts on the shot's
// behaviour (a SimpleEnemyProjectileBehavior when none is given, else a subclass of it).
using AddShot = SimpleEnemyProjectileBehavior& (*)(engine::GameObject&);
engine::Prefab ShotTemplate(const char* name, ShotLook look, AddShot addShot = nullptr);

engine::Prefab BuildEnemyProjectileTemplate();
engine::Prefab BuildWavyEnemyProjectileTemplate();
engine::Prefab BuildWarningCircleTemplate();

}  // namespace Halcyon::Bossfight
