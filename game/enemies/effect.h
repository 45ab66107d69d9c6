#pragma once
// Effect: a multiplier that acts on an enemy while the enemy holds it (a slowing field, a curse).
// Abilities own their Effect objects and add the same object to every enemy they touch; an
// enemy holds it by identity, so SetModifier on the owner's object changes it on every enemy
// at once, and adding the same object twice counts it once.

#include <cstdint>
#include <memory>

namespace Halcyon::Enemy {

enum class EffectType : std::int32_t {
    Speed = 0,   // multiplies walking speed
    Damage = 1,  // multiplies the damage the enemy deals
};

class Effect {
public:
    Effect(Enemy::EffectType effectType, float modifierValue) : type(effectType), modifier(modifierValue), useOnEnemies(true) {}

    Enemy::EffectType EffectType() const { return type; }
    float Modifier() const { return modifier; }
    bool UseOnEnemies() const { return useOnEnemies; }
    void SetModifier(float value) { modifier = value; }

private:
    Enemy::EffectType type;
    float modifier;
    bool useOnEnemies;
};

}  // namespace Halcyon::Enemy
