#pragma once
// The Sacred Blade, the sword's evolution: the sword's bursts of slashes (slash_weapon.h), each
// followed by a wave that flies on along the slash's aim, widening from nothing to full width in
// 0.25 s and passing through every enemy it meets. The wave's speed, lifetime (stretched by the
// player's duration multiplier) and size come from its template and the player's multipliers; its
// damage factor is the level's waveDamage. Every level change restarts the attack: slashes and
// waves on the field go, and a new burst starts at once.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/weapons/slash_weapon.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;

struct SacredBladeAbilityLevel : SlashWeaponLevel {
    float WaveDamage() const { return waveDamage; }

    void Fields(engine::FieldVisitor& f) {
        SlashWeaponLevel::Fields(f);
        f.Field("waveDamage", waveDamage);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float waveDamage = 1;  // a wave's hit deals the player's Damage x this; at least 0
};

class SacredBladeAbilityData final : public GenericAbilityData<SacredBladeAbilityLevel> {
public:
    SacredBladeAbilityData() : GenericAbilityData(AbilityType::SacredBlade) {}
};

class SacredBladeAbilityBehavior final : public AbilityBehavior<SacredBladeAbilityData, SacredBladeAbilityLevel> {
public:
    static constexpr int32_t SACRED_BLADE_ATTACK_HASH = Save::StringHash("Sacred Blade Attack");

    struct Flight {
        engine::Ref<SimplePlayerProjectileBehavior> wave;
        engine::Subscription finished;
    };

    engine::Prefab slashTemplate;  // = the "Sacred Blade Slash"
    engine::Prefab waveTemplate;   // = the "Sacred Blade Wave": a SimplePlayerProjectileBehavior with a rotating part

    SacredBladeAbilityBehavior();
    ~SacredBladeAbilityBehavior() override;

    const SlashWeapon& weapon() const { return slashes_; }
    const std::vector<Flight>& waves() const { return waves_; }

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Disable();
    void LaunchWave(engine::Vector2 from, engine::Vector2 aim);
    void Forget(const SimplePlayerProjectileBehavior& wave);

    SlashWeapon slashes_{"Blade Slash", SACRED_BLADE_ATTACK_HASH};
    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> wavePool_;
    std::vector<Flight> waves_;
    engine::CoroutineHandle abilityCoroutine;
};

}  // namespace Halcyon::Abilities
