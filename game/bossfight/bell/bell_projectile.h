#pragma once
// EnemyBellProjectile: the heavy orb the bell hangs around itself and throws. Before its throw it
// rides on an anchor of the bell (StickToTransform: it grows in over 0.3 s and follows the anchor
// until Init launches it); thrown, it flies as a plain enemy shot. Successful tells whether its
// flight ended on the player.
//
// A summoning orb (Init(true, kinds)) brings one enemy of a kind drawn from its kinds where it
// ended, 0.25 s of real time after, whether it hit or not. The summon is handed to whoever asks
// for it right after the end (TakeSummon), so the bell can call it off when it dies; a summon
// refused by the spawner (at its cap) is simply dropped.

#include <vector>

#include "engine/core/object.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/enemies/enemy_type.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Transform;
}

namespace Halcyon::Bossfight {

class EnemyBellProjectile : public SimpleEnemyProjectileBehavior {
public:
    static constexpr float kGrowTime = 0.3f;

    engine::Vector3 localPosition{};  // offset from the anchor while it rides on it
    float spawnWaitTime = 0.25f;      // = 0.25  real seconds from its end to its summon

    bool Successful() const { return successful; }
    bool SpawnsEnemy() const { return spawnEnemyOnHit; }
    const std::vector<Enemy::EnemyType>& SpawnedEnemyTypes() const { return spawnedEnemyTypes; }
    engine::Transform* HiddenParent() const { return hiddenParent.get(); }

    void Init(engine::Vector2 position, engine::Vector2 direction) override;
    void Init(bool spawnEnemy, std::vector<Enemy::EnemyType> kinds);
    // Rides on `anchor`, growing in, not yet thrown; a fresh flight (not successful).
    void StickToTransform(engine::Transform& anchor);
    // The summon its last end scheduled, if any, now the caller's to stop.
    Easing::IEasingCoroutine TakeSummon();

    void SuccessfulHit() override;
    void Disable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ScheduleSummon();
    void SetTrail(bool on);

    Easing::IEasingCoroutine growTween;
    Easing::IEasingCoroutine summon;
    engine::Ref<engine::Transform> hiddenParent;
    bool spawnEnemyOnHit = false;
    std::vector<Enemy::EnemyType> spawnedEnemyTypes;
    bool successful = false;
};

}  // namespace Halcyon::Bossfight
