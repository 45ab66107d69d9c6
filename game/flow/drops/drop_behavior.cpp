/*
 * Gives a pickup its shared collection effect and plays it, with the sound, when the pickup is
 * collected. Init makes the kind's pools and OnPickedUp draws on them, so Init has to come first.
 * The two static maps, one for full and one for reduced effects, are keyed by kind and serve every
 * pickup of that kind.
 */
#include "game/flow/drops/drop_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/flow/drops/drop_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/save/string_hash.h"
#include "game/foundation/settings/game_settings.h"

namespace Halcyon::Drop {
namespace {
constexpr int kParticlePoolSize = 2;
}

std::map<Drop::DropType, std::unique_ptr<DropBehavior::ParticlePool>> DropBehavior::particlePools;
std::map<Drop::DropType, std::unique_ptr<DropBehavior::ParticlePool>> DropBehavior::reducedFlashParticlePools;

namespace {
void MakePool(std::map<Drop::DropType, std::unique_ptr<DropBehavior::ParticlePool>>& pools, Drop::DropType type,
              const engine::Prefab& effect) {
    // A kind with no authored effect gets no map entry, which PlayParticle takes as nothing to
    // play.
    if (effect.name().empty() || pools.contains(type)) return;
    pools[type] = std::make_unique<DropBehavior::ParticlePool>(effect, kParticlePoolSize);
}
}  // namespace

void DropBehavior::Awake() { pickUpSoundHash_ = Save::StringHash(pickUpSoundName); }

// The scene is closing: its effects go with it, and the next run makes its own pools.
void DropBehavior::OnDestroy() {
    particlePools.clear();
    reducedFlashParticlePools.clear();
}

Drop::DropType DropBehavior::DropType() const { return dropData_ ? dropData_->DropType() : Drop::DropType::SmallGem; }

void DropBehavior::Init(const DropData& dropData) {
    // Only the address is kept, so the catalogue entry must outlive the pickup.
    dropData_ = &dropData;
    MakePool(particlePools, dropData.DropType(), pickUpParticle);
    MakePool(reducedFlashParticlePools, dropData.DropType(), reducedFlashParticle);
}

void DropBehavior::OnPickedUp() {
    PlayParticle();
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(pickUpSoundHash_);
}

void DropBehavior::PlayParticle() {
    // The reduced effect needs both the setting and a pool for this kind; otherwise the full
    // effect plays.
    auto& pools = Settings::FlashesReduced() && reducedFlashParticlePools.contains(DropType()) ? reducedFlashParticlePools
                                                                                             : particlePools;
    auto pool = pools.find(DropType());
    if (pool == pools.end()) return;
    engine::ParticleSystem* effect = pool->second->GetEntity();
    if (!effect) return;
    effect->transform().SetPosition(transform().position());
    effect->Play();
    // An effect of several layers (a magnet's ring under its motes) plays them together.
    for (engine::Transform* layer : effect->transform().children())
        if (auto* particles = layer->gameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
    // The delayed call captures the effect and not this pickup, which may be switched off or
    // reused by then. The reference is tested because the effect itself may be gone when the delay
    // ends.
    engine::Ref<engine::ParticleSystem> playing(effect);
    Easing::EasingManager::DoAfter(particleDisableDelay, [playing] {
        if (playing) playing->gameObject().SetActive(false);
    });
}

void DropBehavior::SwitchOff() { gameObject().SetActive(false); }

}  // namespace Halcyon::Drop
