#pragma once
// StarOrbit: the stars a star ability has out and their circle round the player, shared by the
// shooting stars and the void stars. After every frame's updates (LateUpdate, so that the player
// has made its last move of the frame) the ability's object goes to the player's centre,
// `angle` turns by angularSpeed x the player's projectile speed factor x the frame's time, and
// star i of n stands at the object + (up turned by 360 / n x i + angle) x radius x
// radiusMultiplier x the player's size factor: the stars spread evenly, and swell out from the
// centre and back as radiusMultiplier is tweened between 0 and 1 (0.5 s, SineOut).

#include <string_view>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/flow/damage_source.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Transform;
}
namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class ShootingStarProjectile;

class StarOrbit {
public:
    static constexpr float kSwellSeconds = 0.5f;

    StarOrbit();
    ~StarOrbit();

    void MakePool(std::string_view name, engine::Prefab star);
    // Takes `count` stars from the pool, each fresh, dealing Damage x `damage` with knock-back,
    // swelling in (ShootingStarProjectile::Spawn), and listed.
    void TakeStars(int count, float damage, DamageSource source);
    // Tweens radiusMultiplier from `from` to `to` over 0.5 s with SineOut.
    void Swell(float from, float to);
    void HideAll();
    // Every listed star back to its pool at once, its tweens stopped (ShootingStarProjectile::Clear);
    // the list emptied.
    void ClearStars();
    // ClearStars, and the pool destroyed.
    void Clear();
    // Forgets the list (its stars have gone back by themselves).
    void Forget() { stars.clear(); }

    void Orbit(engine::Transform& centre, float angularSpeed, float radius, float deltaTime);

    const std::vector<engine::Ref<ShootingStarProjectile>>& Stars() const { return stars; }
    float Angle() const { return angle; }
    float RadiusMultiplier() const { return radiusMultiplier; }

private:
    std::unique_ptr<Pool::PoolComponent<ShootingStarProjectile>> projectilesPool;
    std::vector<engine::Ref<ShootingStarProjectile>> stars;
    float angle = 0;             // degrees
    float radiusMultiplier = 0;  // 0..1
    Easing::IEasingCoroutine swell_;
};

}  // namespace Halcyon::Abilities
