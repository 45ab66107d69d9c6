/*
 * Keeps one entry per enemy, found by comparing addresses, and calls back to the field for each
 * hit. Enter and HitDue both stamp an entry before hitting, because a hit can come back into Leave
 * before it returns. Leave swaps an entry out at once, except during HitDue's walk, where it
 * blanks the entry so that no index shifts.
 */
#include "game/abilities/fields/field_hits.h"

#include <algorithm>

#include "game/enemies/enemy_behavior.h"

namespace Halcyon::Abilities {

std::vector<FieldHits::Entry>::iterator FieldHits::Find(const Enemy::EnemyBehavior& enemy) {
    return std::find_if(enemies.begin(), enemies.end(), [&](const Entry& e) { return e.enemy.get() == &enemy; });
}
std::vector<FieldHits::Entry>::const_iterator FieldHits::Find(const Enemy::EnemyBehavior& enemy) const {
    return std::find_if(enemies.begin(), enemies.end(), [&](const Entry& e) { return e.enemy.get() == &enemy; });
}

bool FieldHits::Enter(Enemy::EnemyBehavior& enemy, double now, const Hit& hit) {
    if (Find(enemy) != enemies.end()) return false;
    // Recorded before the hit, so an exit reported from inside it finds the entry; nothing here
    // may touch the entry afterwards.
    enemies.push_back({&enemy, now});
    hit(enemy);
    return true;
}

bool FieldHits::Contains(const Enemy::EnemyBehavior& enemy) const { return Find(enemy) != enemies.end(); }

bool FieldHits::Leave(const Enemy::EnemyBehavior& enemy) {
    auto at = Find(enemy);
    if (at == enemies.end()) return false;
    if (walking_) {
        at->enemy = nullptr;  // swept when the walk ends
    } else {
        *at = std::move(enemies.back());
        enemies.pop_back();
    }
    return true;
}

void FieldHits::HitDue(double now, double cooldown, const Hit& hit) {
    walking_ = true;
    // Walked by index: nothing enters during the walk, and leaving only marks.
    for (size_t i = 0; i < enemies.size(); ++i) {
        Enemy::EnemyBehavior* enemy = enemies[i].enemy.get();
        if (!enemy || now - enemies[i].lastHit <= cooldown) continue;
        // Stamped with this frame's time, not the due time: at cooldown 1, a hit at 10 repeats at
        // 11.02, then after 12.02.
        enemies[i].lastHit = now;
        hit(*enemy);
    }
    walking_ = false;
    std::erase_if(enemies, [](const Entry& e) { return !e.enemy; });
}

void FieldHits::LeaveAll(const std::function<void(Enemy::EnemyBehavior&)>& left) {
    // The list is emptied first, so a Leave made from the callback finds nothing and cannot
    // disturb this loop.
    std::vector<Entry> leaving = std::move(enemies);
    enemies.clear();
    for (Entry& e : leaving)
        if (Enemy::EnemyBehavior* enemy = e.enemy.get()) left(*enemy);
}

size_t FieldHits::size() const { return enemies.size(); }

}  // namespace Halcyon::Abilities
