#pragma once
// The attack the rolling stone and the mace ball share: one boulder (boulder_projectile_behavior.h),
// a child of the ability's own object made from the ability's boulder template, not pooled. It
// starts at the player's centre heading up and to the right at 45 degrees and bounces inside the
// view from then on. Acquisition and every level change resize and re-power it where it rolls,
// without moving or restarting it; it goes with the ability's object.

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/bouncing/boulder_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

struct BoulderAbilityLevel : AbilityLevel {
    float Speed() const { return speed; }
    float AngularSpeed() const { return angularSpeed; }
    float Size() const { return size; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("speed", speed);
        f.Field("angularSpeed", angularSpeed);
        f.Field("damage", damage);
        f.Field("size", size);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float speed = 1;            // world units per second, before the player's factor; above 0
    float angularSpeed = 180;   // = 180  degrees per second of roll; at least 0
    float damage = 1;           // a hit deals the player's Damage x this; at least 0
    float size = 1;             // scale and side of its bounds; above 0
};

template <class T, class K>
class BoulderAbilityBehavior : public AbilityBehavior<T, K> {
public:
    engine::Prefab boulderTemplate;  // carries a BoulderProjectileBehavior on its root

    BoulderProjectileBehavior* boulder() const { return boulderProjectileBehavior.get(); }

    void Awake() override {
        if (!boulderTemplate) boulderTemplate = Catalogues::Get().templates.Get(BoulderTemplateName());
        engine::GameObject& made = boulderTemplate.Instantiate(&this->transform());
        boulderProjectileBehavior = made.GetComponent<BoulderProjectileBehavior>();
    }

    void Init(const Abilities::AbilityData& data, int levelId) override {
        AbilityBehavior<T, K>::Init(data, levelId);
        BoulderProjectileBehavior* stone = boulder();
        if (!stone || !this->Data()) return;
        engine::Vector2 from = PlayerBehavior::CenterPosition();
        stone->transform().SetPosition({from.x, from.y, 0});
        stone->Direction = engine::Vector3{1, 1, 0}.normalized();
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(LaunchSoundHash());
    }

protected:
    virtual const char* BoulderTemplateName() const = 0;
    virtual int32_t LaunchSoundHash() const = 0;

    void SetAbilityLevel(int levelId) override {
        AbilityBehavior<T, K>::SetAbilityLevel(levelId);
        const K& level = this->AbilityLevel();
        if (BoulderProjectileBehavior* stone = boulder()) {
            stone->SetData(level.size, level.damage, level.speed, level.angularSpeed);
            stone->damageSource = this->DamageSourceId();
        }
    }

private:
    engine::Ref<BoulderProjectileBehavior> boulderProjectileBehavior;
};

}  // namespace Halcyon::Abilities
