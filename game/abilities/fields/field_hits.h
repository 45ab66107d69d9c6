#pragma once
// FieldHits: the enemies inside a damaging field and the game time of each one's last hit.
// An enemy is hit at once when it enters (counted once however often its enter is reported
// before its exit), then again on the first frame on which strictly more than the field's
// cooldown has passed since its last hit; leaving forgets it, so coming back in hits at once.
//
// A hit can kill, and a death takes the enemy's collider out at once, which reports its exit
// while the field is still walking its list: such an exit only marks the entry, and the walk
// sweeps the marks out when it ends. Nothing is allocated once the list has grown to the crowd.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace Halcyon::Enemy {
class EnemyBehavior;
}

namespace Halcyon::Abilities {

class FieldHits {
public:
    using Hit = std::function<void(Enemy::EnemyBehavior&)>;

    // False when it was inside already (nothing done); else recorded at `now` and hit.
    bool Enter(Enemy::EnemyBehavior& enemy, double now, const Hit& hit);
    // Whether it is still recorded (a hit on entry may have killed it, and its exit forgot it).
    bool Contains(const Enemy::EnemyBehavior& enemy) const;
    // False when it was not inside.
    bool Leave(const Enemy::EnemyBehavior& enemy);
    // Hits every recorded enemy whose last hit is strictly more than `cooldown` seconds old.
    void HitDue(double now, double cooldown, const Hit& hit);

    // Forgets every enemy, telling `left` of each one still there.
    void LeaveAll(const std::function<void(Enemy::EnemyBehavior&)>& left);

    size_t size() const;

private:
    struct Entry {
        engine::Ref<Enemy::EnemyBehavior> enemy;
        double lastHit = 0;
    };
    std::vector<Entry>::iterator Find(const Enemy::EnemyBehavior& enemy);
    std::vector<Entry>::const_iterator Find(const Enemy::EnemyBehavior& enemy) const;

    std::vector<Entry> enemies;
    bool walking_ = false;
};

}  // namespace Halcyon::Abilities
