#pragma once
// DropBehavior: the base of every pickup. A pickup lies on the field in the drop manager's list
// until the player comes within the magnet radius (or a magnet pulls it), flies to the player's
// centre, and on arrival OnPickedUp plays its sound and applies the kind's effect, which ends by
// switching the object off: that returns it to its pool. Each kind overrides OnPickedUp and
// calls this one first.
//
// A kind may carry an effect played where it was collected (a coin's sparkle, a bomb's blast):
// the first pickup of the kind makes a pool of two for every pickup of the kind to share, and
// the pools go with the first pickup destroyed (the run's scene closing), so the next run makes
// its own.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/flow/drop_type.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Drop {

class DropData;

class DropBehavior : public engine::Behaviour {
public:
    // Authored.
    std::string pickUpSoundName;
    engine::Prefab pickUpParticle;     // optional: a template with a ParticleSystem at its root
    engine::Prefab reducedFlashParticle;  // optional: shown instead while the settings reduce flashes
    float particleDisableDelay = 0.8f;  // game seconds the effect plays
    engine::Ref<engine::Transform> look;  // the drawn part, which bobs above the pickup's place

    int32_t pickUpSoundHash() const { return pickUpSoundHash_; }
    const DropData* dropData() const { return dropData_; }
    Drop::DropType DropType() const;

    virtual void Init(const DropData& dropData);
    virtual void OnPickedUp();

    void Awake() override;
    void OnDestroy() override;

    using ParticlePool = Pool::PoolComponent<engine::ParticleSystem>;
    static std::map<Drop::DropType, std::unique_ptr<ParticlePool>> particlePools;
    static std::map<Drop::DropType, std::unique_ptr<ParticlePool>> reducedFlashParticlePools;

protected:
    void SwitchOff();

private:
    void PlayParticle();

    const DropData* dropData_ = nullptr;
    int32_t pickUpSoundHash_ = 0;
};

}  // namespace Halcyon::Drop
