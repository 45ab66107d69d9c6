#pragma once
// Void Star, the shooting star's evolution: projectilesCount stars circle the player
// (star_orbit.h) and never leave. Acquisition plays "Void Stars Launch"; every level change
// replaces the stars with a fresh set that swells out from the centre. Stars knock back.

#include <cstdint>
#include <string>

#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/stars/star_orbit.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

// Spelled so: the class name is the catalogue's.
struct VoidStartAbilityLevel : AbilityLevel {
    float Damage() const { return damage; }
    int ProjectilesCount() const { return projectilesCount; }
    float Radius() const { return radius; }
    float AngularSpeed() const { return angularSpeed; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("damage", damage);
        f.Field("projectilesCount", projectilesCount);
        f.Field("radius", radius);
        f.Field("angularSpeed", angularSpeed);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float damage = 1;           // a star's hit; at least 0.1
    int projectilesCount = 2;   // stars; at least 1
    float radius = 2.5f;        // world units; above 0
    float angularSpeed = -200;  // degrees per second; negative turns clockwise
};

class VoidStarAbilityData final : public GenericAbilityData<VoidStartAbilityLevel> {
public:
    VoidStarAbilityData() : GenericAbilityData(AbilityType::VoidStar) {}
};

class VoidStarAbilityBehavior final : public AbilityBehavior<VoidStarAbilityData, VoidStartAbilityLevel> {
public:
    static constexpr int32_t VOID_STARS_LAUNCH_HASH = Save::StringHash("Void Stars Launch");

    engine::Prefab starTemplate;  // = the "Void Star"
    StarOrbit orbit;              // pool "Void Star Ability Projectile"

    void Awake() override;
    void Init(const Abilities::AbilityData& data, int levelId) override;
    void LateUpdate() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
