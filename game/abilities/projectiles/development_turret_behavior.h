#pragma once
// DevelopmentTurretBehavior: a development stand-in for the player's weapons until they exist.
// From its own position it fires a bolt from its pool at the closest live enemy every `cooldown`
// seconds of game time, as the wand will: a shot that falls due late in a long frame leaves as
// far along its path as it would have flown, and a frame may fire several. With no enemy alive
// it holds fire and banks no shots; the first shot after such a spell leaves at once. The
// cooldown must be more than zero. Only development paths add it: the projectile sandbox's
// turrets and the command line's --dev-fire (on the player).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;

class DevelopmentTurretBehavior : public engine::Behaviour {
public:
    engine::Prefab projectileTemplate;  // carries a SimplePlayerProjectileBehavior
    float cooldown = 0.3f;              // = 0.3  seconds between shots
    float damage = 1;                   // = 1  the bolts' DamageMultiplier
    int poolSize = 50;                  // = 50  bolts made in advance

    DevelopmentTurretBehavior();
    ~DevelopmentTurretBehavior() override;

    // Bolts fired so far.
    int ShotsFired() const { return shotsFired_; }
    // Every bolt of its pool, in flight or not, oldest first.
    std::vector<engine::Ref<SimplePlayerProjectileBehavior>> Bolts() const;

    void Awake() override;
    void Update() override;

private:
    void Fire(engine::Vector2 origin, engine::Vector2 target, float lateness);

    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> pool_;
    double lastShot_ = 0;  // game time the last shot fell due
    bool hadTarget_ = false;
    int shotsFired_ = 0;
};

}  // namespace Halcyon::Abilities
