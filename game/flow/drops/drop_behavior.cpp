#include "game/flow/drops/drop_behavior.h"

#include "engine/core/game_object.h"
#include "game/flow/drops/drop_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Drop {

void DropBehavior::Awake() { pickUpSoundHash_ = Save::StringHash(pickUpSoundName); }

Drop::DropType DropBehavior::DropType() const { return dropData_ ? dropData_->DropType() : Drop::DropType::SmallGem; }

void DropBehavior::OnPickedUp() {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(pickUpSoundHash_);
}

void DropBehavior::SwitchOff() { gameObject().SetActive(false); }

}  // namespace Halcyon::Drop
